#include <gtest/gtest.h>

#include "game/GameController.h"
#include "progression/StoredKeys.h"
#include "support/AllocationCounter.h"
#include "support/SceneFixture.h"

namespace {
class PlaySceneSteadyTest : public SceneFixture {};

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
}  // namespace
