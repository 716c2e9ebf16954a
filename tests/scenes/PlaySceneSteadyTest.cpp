#include <gtest/gtest.h>

#include "bosses/BossController.h"
#include "game/GameController.h"
#include "game/PlayMode.h"
#include "player/Player.h"
#include "progression/StoredKeys.h"
#include "support/AllocationCounter.h"
#include "support/SceneFixture.h"

namespace {
class PlaySceneSteadyTest : public SceneFixture {
protected:
    GameController& Game() { return *GameController::instance; }
    // Stage 7 of a Normal run, the pilot immune and hanging in the air.
    void LateStages() {
        settings->SetInt(StoredKeys::GameDifficulty, 1);
        settings->SetFloat(StoredKeys::PlayerWeight, 0);
        Load("MainNewSet");
        Seconds(6);
        Game().player->isImmune = true;
        PlayMode* flow = engine->FindObjectOfType<PlayMode>(true);
        ASSERT_NE(flow, nullptr);
        while (flow->CurrentStage() < 7) flow->NextStage();
        ASSERT_NE(BossController::instance, nullptr);
    }
};

// Steady play: the stage clock, releases, scenery, score and HUD run every frame
// without reaching the heap once every pool and list has reached its size.
TEST_F(PlaySceneSteadyTest, SteadyPlayDoesNotReachTheHeap) {
    settings->SetInt(StoredKeys::GameDifficulty, 1);
    Load("MainNewSet");
    Seconds(20);  // countdown, first releases, every pool handed out once
    const std::size_t before = AllocationCounter::Count();
    Seconds(10);
    EXPECT_EQ(AllocationCounter::Count() - before, 0u);
}

// The late stages, every kind of hazard coming, for 10,000 frames with the pilot alive:
// hits, pickups, explosions, storms and the HUD's messages without a single allocation.
TEST_F(PlaySceneSteadyTest, TenThousandFramesOfLatePlayDoNotReachTheHeap) {
    LateStages();
    BossController::instance->bossList.clear();  // hazards only: the boss stages pass as plain ones
    Frames(10000);                               // every pool, list, stored key and look at its size
    const std::size_t before = AllocationCounter::Count();
    Frames(10000);
    EXPECT_EQ(AllocationCounter::Count() - before, 0u);
    EXPECT_FALSE(Game().gameOver);
}

// A boss's entrance wakes its object for the first time (animators, speech, loot): that
// may reach the heap, a few times only.
TEST_F(PlaySceneSteadyTest, ABossEntranceAllocatesABoundedAmount) {
    LateStages();
    Seconds(1);
    const std::size_t before = AllocationCounter::Count();
    ASSERT_TRUE(RunUntil([&] { return BossController::instance->bossActive; }, 120));
    Seconds(5);
    const std::size_t entrance = AllocationCounter::Count() - before;
    RecordProperty("allocationsAtBossEntrance", static_cast<int>(entrance));
    EXPECT_LT(entrance, 64u);
}

// A death and the restart that follows rebuild the scene and write the run's statistics:
// that reaches the heap, but a bounded number of times.
TEST_F(PlaySceneSteadyTest, ADeathAndRestartAllocateABoundedAmount) {
    settings->SetInt(StoredKeys::GameDifficulty, 1);
    settings->SetString(StoredKeys::PlayerName, "Ada");
    Load("MainNewSet");
    ASSERT_TRUE(RunUntil([&] { return Game().playerReady; }, 10));
    Seconds(2);
    const std::size_t before = AllocationCounter::Count();
    ASSERT_TRUE(RunUntil([&] { return Game().gameOver; }, 30)) << "without taps the pilot falls and dies";
    const std::size_t death = AllocationCounter::Count() - before;
    FrameWithTap();
    Frames(2);
    const std::size_t restart = AllocationCounter::Count() - before - death;
    RecordProperty("allocationsAtDeath", static_cast<int>(death));
    RecordProperty("allocationsAtRestart", static_cast<int>(restart));
    EXPECT_LT(death, 64u);
    EXPECT_LT(restart, 1000u);
}
}  // namespace
