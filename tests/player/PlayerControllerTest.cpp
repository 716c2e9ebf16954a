/*
 * Covers how the player's body behaves in a run: held during the countdown, hurt outside the view,
 * pushed by taps, shaken or bounced by contacts, and flown off the top after a win. Tests place
 * the player with Teleport or tap the screen, step a few frames, then read velocity, health,
 * camera triggers and thruster animation. Those that need exact speeds or heights switch gravity
 * off first, since falling would blur the numbers.
 */
#include <gtest/gtest.h>

#include "game/CameraController.h"
#include "platform/anim/Animator.h"
#include "player/PlayerController.h"
#include "player/PlayerFixture.h"
#include "player/RocketPack.h"

namespace {
class PlayerControllerTest : public PlayerFixture {
protected:
    RocketPack& Pack() { return *Hero().gameObject->GetComponentInChildren<RocketPack>(); }
    Animator& CameraShakes() { return *Hero().GetCamController()->camAnim; }
    // Keeps the starting x, so a test changes the height and nothing else.
    void Teleport(float y) { Hero().transform().SetPosition({-2.66f, y, 0}); }
};

TEST_F(PlayerControllerTest, TheCountdownHoldsThePlayerAtItsStartAndTheHudCountsIt) {
    StartRun();
    Frames(2);
    EXPECT_EQ(Hero().transform().Position(), (Vector3{-2.66f, 0, 0}));
    EXPECT_TRUE(Body().IsKinematic());
    EXPECT_EQ(Game().ui->countDown->text, "Ready..");
    Seconds(2);
    EXPECT_FLOAT_EQ(Y(), 0) << "still held";
    UntilPlay();
    // The countdown lasts five seconds; only then does the body become dynamic and take its
    // gravity scale and mass.
    EXPECT_NEAR(Time::TimeExact(), 5, 0.05);
    EXPECT_TRUE(Body().IsDynamic());
    EXPECT_FLOAT_EQ(Body().gravityScale, 0.75f);
    EXPECT_FLOAT_EQ(Body().mass, 1.25f);
}

TEST_F(PlayerControllerTest, TheTopEdgeExactlyAtTheScreensEdgeIsStillInBounds) {
    Weightless();
    Play();
    const float top = Hero().GetCamController()->cameraSize.y;
    const float h = Flight().playerHeight;
    ASSERT_FLOAT_EQ(top, 8);
    // The limit is the view's edge less the player's height, and it belongs to the inside: exactly
    // on it no harm is done, 0.01 further costs 10 health.
    const struct {
        float y;
        bool out;
    } cases[] = {
        {top - h, false}, {top - h + 0.01f, true}, {0, false}, {-top + h, false}, {-top + h - 0.01f, true}};
    for (const auto& c : cases) {
        // With the timer at zero, a case outside the bounds is hurt on its first frame. Without
        // this reset the time left from the previous case could hide the damage.
        Flight().dmgTimer = 0;
        Hero().currentHealth = 100;
        Teleport(c.y);
        Frames(1);
        EXPECT_EQ(Flight().outOfBounds, c.out) << c.y;
        EXPECT_FLOAT_EQ(Hero().CurrentHealth(), c.out ? 90 : 100) << c.y;
    }
}

TEST_F(PlayerControllerTest, TheBoundsTimerRunsOnlyOutsideAndCarriesOverToTheNextDeparture) {
    Weightless();
    Play();
    Teleport(9);
    Frames(1);
    EXPECT_FLOAT_EQ(Hero().CurrentHealth(), 90);
    EXPECT_EQ(CameraShakes().TriggerCount("MinorShake"), 1);
    // Since the first hit, 10 frames here and 19 after the return make 29 outside, too few for
    // another. Two more make 31 and the second hit lands. The 30 frames spent inside must not
    // count, or it would have come sooner.
    Frames(10);
    Teleport(0);
    Frames(30);
    Teleport(9);
    Frames(19);
    EXPECT_FLOAT_EQ(Hero().CurrentHealth(), 90) << "the timer held while the player was back";
    Frames(2);
    EXPECT_FLOAT_EQ(Hero().CurrentHealth(), 80);
}

TEST_F(PlayerControllerTest, ExtraWeightLastsOnlyUntilTheControlsNextStep) {
    Play();
    Flight().PlayerForce(0, 1.5f);
    EXPECT_FLOAT_EQ(Body().gravityScale, 1.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(Body().gravityScale, 0.75f);
    Flight().PlayerForce(1, 3);
    EXPECT_FLOAT_EQ(Body().gravityScale, 0.75f) << "1 restores the normal weight";
}

TEST_F(PlayerControllerTest, DamagedThrustersPushLessAndAtNothingStopObeying) {
    Weightless();
    Play();
    Pack().DamageThusters(100);
    EXPECT_FLOAT_EQ(Flight().UpForce(), 200);
    EXPECT_FLOAT_EQ(Flight().OriginalUpForce(), 300);
    FrameWithTap({640, 360});
    Frames(3);
    // One tap pushes for a single physics step of 0.02 seconds: 200 times 0.02 over a mass of 1.25
    // gives a speed of 3.2.
    EXPECT_NEAR(Body().Velocity().y, 200 * 0.02f / 1.25f, 1e-4);
    // Taking 250 from the remaining 200 would give -50, but the force stops at zero and the
    // controls go dead with it.
    Pack().DamageThusters(250);
    EXPECT_EQ(Flight().UpForce(), 0);
    EXPECT_FALSE(Pack().ControlsActive());
    const float v = Body().Velocity().y;
    FrameWithTap({640, 360});
    Frames(3);
    EXPECT_FLOAT_EQ(Body().Velocity().y, v) << "the tap is ignored altogether";
}

TEST_F(PlayerControllerTest, ContactsShakeTheCameraOrBounceThePlayer) {
    Weightless();
    Play();
    // The object's name matters as well as its tag: of the two boss parts, the claw shakes the
    // camera while the upper head bounces the player.
    const struct {
        const char* tag;
        const char* name;
        const char* shake;  // null: a bounce instead
        float bounce;
    } cases[] = {{"Hazard", "Mine", "CriticalShake", 0},
                 {"Boss", "Claw", "CriticalShake", 0},
                 {"Boss", "HeadUpper", nullptr, 6},
                 {"Flower", "Flower", nullptr, 10},
                 {"Cloud", "Cloud", nullptr, 0}};
    for (const auto& c : cases) {
        Body().SetVelocity({0, 0});
        Teleport(0);
        Frames(1);
        // Trigger counts add up over the cases, so each one is compared with the count just before
        // its own contact.
        const int shakes = CameraShakes().TriggerCount("CriticalShake");
        GameObject* thing = PlaceThing(c.tag, Hero().transform().Position(), {0.5f, 0.5f});
        thing->SetName(c.name);
        Frames(2);
        if (c.shake)
            EXPECT_EQ(CameraShakes().TriggerCount(c.shake), shakes + 1) << c.name;
        else
            EXPECT_EQ(CameraShakes().TriggerCount("CriticalShake"), shakes) << c.name;
        // The bounce is an impulse, so the speed is its size over the mass of 1.25: 6 gives 4.8
        // and 10 gives 8. Contacts that only shake must leave the speed at zero.
        EXPECT_NEAR(Body().Velocity().y, c.bounce / Body().mass, 1e-4) << c.name;
        engine->Destroy(thing);
        Frames(1);
    }
    GameObject* bullet = PlaceThing("Bullet", Hero().transform().Position(), {0.3f, 0.3f});
    Frames(2);
    // A bullet may cause either of the two shakes, so their sum is checked: exactly one must have
    // played.
    EXPECT_EQ(CameraShakes().TriggerCount("VerticalShake") + CameraShakes().TriggerCount("HorizontalShake"),
              1);
    engine->Destroy(bullet);
}

TEST_F(PlayerControllerTest, AtTheEndOfAWonRunThePlayerFliesOffTheTop) {
    Play();
    // Immunity keeps anything met on the way out from killing the player before it has left the
    // view.
    Hero().isImmune = true;
    Game().ShowLevelComplete();
    Frames(1);
    EXPECT_FLOAT_EQ(Body().gravityScale, 0);
    Seconds(4);
    EXPECT_GT(Y(), Hero().GetCamController()->cameraSize.y + Flight().playerHeight);
    EXPECT_FALSE(Hero().IsDead());
}

TEST_F(PlayerControllerTest, ThrustersBurnThroughTheCountdownFollowTheClimbAndGoOutOnDeath) {
    StartRun();
    Frames(2);
    ASSERT_GE(Pack().thrusters.size(), 2u);
    auto flame = [&](std::size_t i) { return Pack().thrusters[i]->GetComponentInChildren<Animator>(); };
    // The animation value is 5 while the countdown holds the player, then follows the direction of
    // flight: 1 when climbing, -1 when falling.
    EXPECT_FLOAT_EQ(flame(0)->GetFloat("Velocity"), 5);
    EXPECT_FLOAT_EQ(flame(1)->GetFloat("Velocity"), 5);
    UntilPlay();
    FrameWithTap({640, 360});
    Frames(3);
    EXPECT_FLOAT_EQ(flame(0)->GetFloat("Velocity"), 1) << "climbing straight up";
    Seconds(1.5);
    EXPECT_FLOAT_EQ(flame(1)->GetFloat("Velocity"), -1) << "falling";
    Hero().TakeDamage(1000);
    Frames(2);
    EXPECT_GE(flame(0)->TriggerCount("ThrustersOff"), 1);
    EXPECT_GE(flame(1)->TriggerCount("ThrustersOff"), 1);
}
}  // namespace
