/*
 * Puts a snot man on the pilot's back and checks its bite, its weight and the ways to lose it.
 * Release takes it from the pool and sets it half a unit behind the pilot, and Latched gives it
 * two frames to take hold. Since its weight drags the pilot down, tests that need time to pass use
 * Hold, which cancels the fall frame by frame. Several pass a bite break of 5, so that bites stay
 * out of what they measure.
 */
#include <gtest/gtest.h>

#include "hazards/HazardFixture.h"
#include "hazards/SnotManEdit.h"
#include "platform/physics/Rigidbody.h"
#include "player/GhostMode.h"
#include "scenes/HazardTemplates.h"
#include "scenes/HazardValues.h"

namespace {
class SnotManEditTest : public HazardFixture {
protected:
    void Begin(int difficulty) {
        Play(difficulty);
        QuietSky();
    }

    // The snot man from its pool, reset as its release does, just behind the player.
    SnotManEdit* Release(float biteBreak = 0) {
        GameObject* o = ObjectPooler::instance->SpawnFromPool("SnotMan");
        auto* snot = o->GetComponent<SnotManEdit>();
        snot->ResetSnotMan();
        // Set after the reset, so this value is the one that counts: 0 lets it bite at once, 5
        // holds the first bite back for the length of a short test.
        snot->biteBreak = biteBreak;
        const Vector3 p = PilotAt();
        o->transform.SetPosition({p.x - 0.5f, p.y, 0});
        return snot;
    }
    // Latches and takes the first bite (or not) in the first frames.
    SnotManEdit* Latched(float biteBreak = 0) {
        SnotManEdit* snot = Release(biteBreak);
        Frames(2);
        EXPECT_TRUE(snot->latched);
        return snot;
    }
    Rigidbody& Body() { return *Pilot().GetComponent<Rigidbody>(); }
    // Runs `seconds` with the pilot held level, as taps would, so the extra weight does
    // not drag it into a dive.
    void Hold(double seconds) {
        // Adding 0.5 rounds to the nearest frame: at 60 frames a second 1.45 s is 87 frames, 0.05
        // s is 3 and 0.02 s is 1. The velocity is cleared before each frame, so no more than one
        // frame's fall builds up.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            Body().SetVelocity({0, 0});
            Frames(1);
        }
    }
    // Back at the start point, still.
    void Steady() {
        Body().SetVelocity({0, 0});
        Pilot().transform().SetPosition({-2.66f, 0, 0});
    }
    // Just behind the latched snot man, out of the player's reach.
    Vector3 Behind(float radius) { return {PilotAt().x - 1.2f - radius, PilotAt().y - 0.1f, 0}; }
    float Lost() { return Pilot().maxHealth - Pilot().currentHealth; }
};

TEST_F(SnotManEditTest, BitesATenthOfTheMaximumHealthTimesTheDifficultyEveryOneAndAHalfSeconds) {
    // A tenth of 100 health is 10; the multipliers 0.5, 1, 1.5 and, under the full moon, 1.1 turn
    // it into these values.
    const struct {
        int difficulty;
        bool fullMoon;
        float percent;
    } cases[] = {{0, false, 5}, {1, false, 10}, {3, false, 15}, {1, true, 11}};
    for (const auto& c : cases) {
        Begin(c.difficulty);
        if (c.fullMoon) GameSettings::instance->FullMoonValues();
        Latched();
        EXPECT_NEAR(Lost(), c.percent, 1e-4) << "the first bite comes at once";
        // 1.45 s ends just before the second bite at 1.5 s, and the further 0.1 s passes it.
        Hold(1.45);
        EXPECT_NEAR(Lost(), c.percent, 1e-4);
        Hold(0.1);
        EXPECT_NEAR(Lost(), 2 * c.percent, 1e-4) << "difficulty " << c.difficulty;
    }
}

TEST_F(SnotManEditTest, ClingsBehindThePlayerAndWeighsItDown) {
    Begin(1);
    SnotManEdit* snot = Latched(HazardValues::snotManFirstBite);
    EXPECT_FLOAT_EQ(Lost(), 0) << "the first bite waits";
    Frames(1);
    EXPECT_FLOAT_EQ(Body().gravityScale, 1.5f) << "the extra weight reaches the physics";
    EXPECT_NEAR(snot->transform().Position().x, PilotAt().x - 0.5f, 1e-4);
    EXPECT_NEAR(snot->transform().Position().y, PilotAt().y, 0.1f);
    EXPECT_LT(Body().Velocity().y, 0) << "a weightless pilot now falls";
}

TEST_F(SnotManEditTest, ADiveFasterThanEighteenThrowsItOff) {
    // The two speeds lie on either side of 18; a velocity is negative on the way down.
    const struct {
        float speed;
        bool holds;
    } cases[] = {{-20, false}, {-15, true}};
    for (const auto& c : cases) {
        Begin(1);
        SnotManEdit* snot = Latched(5);
        Body().SetVelocity({0, c.speed});
        Frames(1);
        EXPECT_EQ(snot->latched, c.holds) << "falling at " << -c.speed;
    }
}

TEST_F(SnotManEditTest, GhostModeShakesItOffAtOnce) {
    Begin(1);
    SnotManEdit* snot = Latched(5);
    Pilot().GetComponent<GhostMode>()->GhostModeON();
    Frames(2);
    EXPECT_FALSE(snot->latched);
}

TEST_F(SnotManEditTest, TheThirdHitLetsGoAndAMineOnItsBackHurtsThePlayerAQuarter) {
    Begin(1);
    SnotManEdit* snot = Latched(5);
    ASSERT_EQ(snot->hits, 3);
    // Behind takes the radius into account, so the near edge of the circle is 1.2 behind the pilot
    // whatever its size: a radius of 0.2 puts the centre at 1.4, and the mine's 0.4 puts it at
    // 1.6.
    GameObject* first = MakeTouch("Untagged", Behind(0.2f));
    Hold(0.05);
    engine->Destroy(first);
    // A frame without the toucher ends the contact, so the mine below counts as a new hit.
    Hold(0.02);
    EXPECT_EQ(snot->hits, 2);
    EXPECT_TRUE(snot->latched);

    GameObject* mine = Spawn(HazardTemplates::SpikedMinePrefab(), Behind(0.4f));
    Hold(0.05);
    EXPECT_EQ(snot->hits, 1);
    // No bite is due yet, so the loss is the mine's alone.
    EXPECT_NEAR(Lost(), HazardValues::spikedMineDamage / 4, 1e-4) << "a quarter of the base damage";
    engine->Destroy(mine);
    Hold(0.02);

    GameObject* third = MakeTouch("Untagged", Behind(0.2f));
    Hold(0.05);
    EXPECT_FALSE(snot->latched);
    engine->Destroy(third);
}

TEST_F(SnotManEditTest, OnceLetGoItStaysFadedAndCannotLatchUntilItsNextRelease) {
    Begin(1);
    SnotManEdit* snot = Latched(5);
    Pilot().GetComponent<GhostMode>()->GhostModeON();
    Frames(3);
    ASSERT_FALSE(snot->latched);
    EXPECT_TRUE(snot->recentlyReleased);
    EXPECT_TRUE(snot->fade);
    // Put back on the player's back, it passes through.
    Steady();
    Seconds(8);  // the ghost is gone again
    // This is the spot from which Release latches at once; what is missing here is the reset.
    snot->transform().SetPosition({PilotAt().x - 0.5f, PilotAt().y, 0});
    Frames(3);
    EXPECT_FALSE(snot->latched);
    // The next release wakes it.
    Steady();
    // `snot` still points at the old object, so the check below also relies on the pool handing
    // out the same one again.
    Release(5);
    Frames(2);
    EXPECT_TRUE(snot->latched);
}

TEST_F(SnotManEditTest, AfterTheRunHasEndedItNeitherBitesNorClings) {
    Begin(1);
    // The first bite is due after 0.5 s, well inside the 2 s waited below, so an unchanged loss
    // shows that the biting has stopped.
    SnotManEdit* snot = Latched(0.5f);
    Game().ShowGameOver();
    Frames(1);
    const float lost = Lost();
    const Vector3 at = snot->transform().Position();
    Seconds(2);
    EXPECT_FLOAT_EQ(Lost(), lost);
    EXPECT_GT(snot->transform().Position().x, at.x + 1) << "it drifts on instead of holding the player";
}
}  // namespace
