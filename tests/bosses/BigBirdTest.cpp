/*
 * Runs a BigBird through simulated frames on the play scene and checks how her hover and flap
 * timers drive the rest: the player's gravity scale, the wind animators, pecks, growth and death.
 * Each test calls Ready first and then brings her in, and Arrived also waits out the fly-in. The
 * tests that need an undisturbed cycle switch off her BoxCollider, since a bolt entering it cuts a
 * flap short. Gravity and Normal are compared throughout, because a flap has to give back the
 * weight it took.
 */
#include <gtest/gtest.h>

#include "bosses/BigBird.h"
#include "frontend/GameUI.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/headless/HeadlessAudioBackend.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerController.h"
#include "scenes/BossValues.h"
#include "scenes/PlayerTemplate.h"
#include "support/BossFightFixture.h"

namespace {
class BigBirdTest : public BossFightFixture {
protected:
    // EXPECT is used because an ASSERT returns nothing and cannot stand in a function that returns
    // a reference. On a timeout the test therefore goes on with a bird still in transition.
    BigBird& Arrived() {
        auto& bird = Bring<BigBird>();
        EXPECT_TRUE(RunUntil([&] { return !bird.inTransition; }, 10));
        return bird;
    }
    // Reads the body's scale as it is now, while Normal reads the value the controller keeps for
    // restoring. Both look the player up on each call, so they stay right after a scene reload.
    float Gravity() { return Pilot().GetComponent<Rigidbody>()->gravityScale; }
    float Normal() { return Pilot().GetComponent<PlayerController>()->originalGravityScale; }
    // Counts events of every action with this clip name over the whole log, so clear the log first
    // if only later sounds matter.
    int Sounds(std::string_view clip) {
        int n = 0;
        for (const AudioEvent& e : engine->Audio().Headless()->Events()) n += e.clip == clip;
        return n;
    }
};

TEST_F(BigBirdTest, SheFliesInImmuneThenHoversSixSecondsAndFlapsTwoPressingThePlayerDown) {
    Ready(1);
    auto& bird = Bring<BigBird>();
    EXPECT_TRUE(bird.isImmune);
    ASSERT_TRUE(RunUntil([&] { return !bird.inTransition; }, 10));
    Frames(1);
    EXPECT_FALSE(bird.isImmune);
    EXPECT_TRUE(bird.hovering);
    bird.GetComponent<BoxCollider>()->SetEnabled(false);
    // Stops 0.2 s short of the flap, and the next 0.3 s carries the clock about 0.1 s past it, so
    // both sides of the change are seen.
    Seconds(BossValues::bigBirdFlapTimer - 0.2);
    EXPECT_FALSE(bird.flapping);
    EXPECT_FLOAT_EQ(Gravity(), Normal());
    Seconds(0.3);
    EXPECT_TRUE(bird.flapping);
    EXPECT_FLOAT_EQ(Gravity(), 2.5f) << "the downdraft reaches the player's body";
    Animator* wind = bird.windEffect[0]->GetComponent<Animator>();
    EXPECT_TRUE(wind->GetBool("Windy"));
    // The flap is already about 0.1 s old here. This wait ends about 0.1 s before its end, and the
    // following 0.3 s ends about 0.2 s after it.
    Seconds(BossValues::bigBirdFlapDuration - 0.2);
    EXPECT_TRUE(bird.flapping);
    Seconds(0.3);
    EXPECT_FALSE(bird.flapping);
    EXPECT_TRUE(bird.hovering);
    EXPECT_FLOAT_EQ(Gravity(), Normal());
    EXPECT_FALSE(wind->GetBool("Windy"));
}

TEST_F(BigBirdTest, ABoltEnteringHerCutsTheFlapShortAndAFlapWithinASecondEndsAtOnce) {
    Ready(1);
    auto& bird = Arrived();
    ASSERT_TRUE(RunUntil([&] { return bird.flapping; }, 8));
    Frames(10);
    const Vector3 at = bird.transform().Position();
    // Placed on her own position, the bolt overlaps her collider at once. The 0.1 s limit is about
    // six frames, so the flap cannot simply have run out.
    Instantiate(Gun().projectilePrefab, at, 0);
    ASSERT_TRUE(RunUntil([&] { return !bird.flapping; }, 0.1));
    EXPECT_FLOAT_EQ(Gravity(), Normal());
    // A bolt while she hovers: a flap that comes within the second ends at once.
    Seconds(1);
    Instantiate(Gun().projectilePrefab, bird.transform().Position(), 0);
    Frames(3);
    // 0.05 s is three frames, so the flap falls due while the bolt's second is still running. The
    // other two of the five frames are counted off the refilled timer, which proves that a flap
    // began and ended rather than never came.
    bird.flapTimer = 0.05f;
    Frames(5);
    EXPECT_FALSE(bird.flapping);
    EXPECT_FLOAT_EQ(bird.flapTimer, bird.originalFlapTimer - 2 * kFrame) << "the flap came and went";
    EXPECT_FLOAT_EQ(Gravity(), Normal());
}

TEST_F(BigBirdTest, APlayerRestingAgainstHerIsPeckedEveryHalfSecondWithASoundAndAShake) {
    Ready(1);
    auto& bird = Arrived();
    Pilot().isImmune = false;
    // Enough health that three seconds of pecks cannot kill the player and end the count early.
    Pilot().maxHealth = Pilot().currentHealth = 10000;
    engine->Audio().Headless()->ClearEvents();
    auto* body = Pilot().GetComponent<Rigidbody>();
    const Vector3 beak = bird.transform().Position() + Vector3{-1, 0, 0};
    const float before = Pilot().CurrentHealth();
    for (int i = 0; i < 60 * 3; ++i) {
        // Velocity and position are set again each frame, so neither gravity nor a push can break
        // the contact.
        body->SetVelocity({0, 0});
        Pilot().transform().SetPosition(beak);
        Frames(1);
    }
    // Pecks at 0, 0.5, 1, 1.5, 2 and 2.5 s make six. One more may fall on the 3 s edge, hence the
    // tolerance of 1.
    const float pecks = (before - Pilot().CurrentHealth()) / bird.PeckDamage();
    EXPECT_NEAR(pecks, 6, 1) << "3 s at two a second, the first at once";
    EXPECT_GE(Sounds("CrowAttack"), 5);
    EXPECT_GE(Game().camController->camAnim->TriggerCount("MinorShake"), 5);
}

TEST_F(BigBirdTest, EnragedSheFlapsThreeSecondsEveryThreeHarderAndGrowsToThreeTimesHerSize) {
    Ready(1);
    auto& bird = Arrived();
    bird.GetComponent<BoxCollider>()->SetEnabled(false);
    HealthAt(bird, 15);
    ASSERT_TRUE(bird.HasEnraged());
    EXPECT_FLOAT_EQ(bird.originalFlapDuration, 3);
    EXPECT_FLOAT_EQ(bird.originalFlapTimer, 3);
    // Finish the flap cycle under way, then time the next one.
    ASSERT_TRUE(RunUntil([&] { return bird.flapping; }, 8));
    ASSERT_TRUE(RunUntil([&] { return !bird.flapping; }, 8));
    // The state is polled once a frame, so a measured time can be off by a frame at either end.
    // The 0.05 s tolerance allows three.
    const double hoverStart = Time::TimeExact();
    ASSERT_TRUE(RunUntil([&] { return bird.flapping; }, 8));
    EXPECT_NEAR(Time::TimeExact() - hoverStart, 3, 0.05);
    EXPECT_FLOAT_EQ(Gravity(), 3.25f);
    const double flapStart = Time::TimeExact();
    ASSERT_TRUE(RunUntil([&] { return !bird.flapping; }, 8));
    EXPECT_NEAR(Time::TimeExact() - flapStart, 3, 0.05);
    // 0.1 a second from her size of 1: twenty seconds to treble.
    Seconds(21);
    // The wait is a second longer than the growth needs, so this also shows that she stops at 3
    // instead of growing past it.
    EXPECT_FLOAT_EQ(bird.transform().LocalScale().x, 3);
    EXPECT_FALSE(bird.grow);
}

TEST_F(BigBirdTest, PausedOrWithThePlayerDeadSheHoversAndAPausedFlapGoesOnAfterwards) {
    Ready(1);
    auto& bird = Arrived();
    bird.GetComponent<BoxCollider>()->SetEnabled(false);
    ASSERT_TRUE(RunUntil([&] { return bird.flapping; }, 8));
    Seconds(0.5);
    // flapDuration is the time left and counts down, while originalFlapDuration holds the full
    // length.
    const float left = bird.flapDuration;
    Game().ui->PauseGame();
    Frames(30);
    EXPECT_TRUE(bird.hovering);
    EXPECT_FALSE(bird.flapping);
    EXPECT_FLOAT_EQ(bird.flapDuration, left) << "the flap waits";
    Game().ui->UnPauseGame();
    Frames(2);
    EXPECT_TRUE(bird.flapping) << "and goes on where it stopped";
    // The flap was 0.5 s old when paused. One restarted at full length would need 0.5 s more than
    // what was left and miss this limit.
    ASSERT_TRUE(RunUntil([&] { return !bird.flapping; }, left + 0.2));
    EXPECT_FLOAT_EQ(Gravity(), Normal()) << "the player's weight comes back";
}

TEST_F(BigBirdTest, AtDeathSheVanishesAtOnceTheWindDiesTheWeightComesBackAndFeathersBurstToHerLeft) {
    Ready(1);
    auto& bird = Arrived();
    bird.GetComponent<BoxCollider>()->SetEnabled(false);
    ASSERT_TRUE(RunUntil([&] { return bird.flapping; }, 8));
    Frames(3);
    ASSERT_FLOAT_EQ(Gravity(), 2.5f);
    const Vector3 at = bird.transform().Position();
    Kill(bird);
    EXPECT_FALSE(bird.gameObject->ActiveSelf());
    EXPECT_FALSE(bird.windEffect[0]->ActiveSelf());
    EXPECT_FALSE(bird.windEffect[1]->ActiveSelf());
    EXPECT_FLOAT_EQ(Gravity(), Normal());
    GameObject* burst = GameObject::Find("FeatherBurst");
    ASSERT_TRUE(burst);
    EXPECT_FLOAT_EQ(burst->transform.Position().x, at.x - 4);
    EXPECT_FLOAT_EQ(burst->transform.Position().y, at.y);
    Seconds(2);
    EXPECT_FALSE(GameObject::Find("FeatherBurst")) << "the burst ends itself";
}

TEST_F(BigBirdTest, ASceneReloadMidFlapLeavesNoHeavyPlayerBehind) {
    Ready(1);
    auto& bird = Arrived();
    bird.GetComponent<BoxCollider>()->SetEnabled(false);
    ASSERT_TRUE(RunUntil([&] { return bird.flapping; }, 8));
    Frames(3);
    // She is switched off without dying, so deactivation alone has to return the weight. It is
    // checked before another frame runs.
    bird.gameObject->SetActive(false);
    EXPECT_FLOAT_EQ(Gravity(), Normal());
    // The bird belongs to the old scene and must not be used after this. Gravity and Normal now
    // read the new scene's player.
    Game().ui->Restart();
    Frames(2);
    UntilPlay();
    EXPECT_FALSE(Sequencing().bossActive);
    EXPECT_FLOAT_EQ(Gravity(), Normal());
}
}  // namespace
