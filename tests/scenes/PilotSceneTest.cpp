#include <gtest/gtest.h>

#include "game/GameController.h"
#include "player/Player.h"
#include "progression/StoredKeys.h"
#include "support/Pilot.h"
#include "support/SceneFixture.h"

namespace {
class PilotSceneTest : public SceneFixture {};

// The programmatic player the fights are measured with: through the real controls it
// keeps the pilot in the sky and away from most mines.
TEST_F(PilotSceneTest, ThePilotFliesTheFirstStageThroughTheRealControls) {
    settings->SetInt(StoredKeys::GameDifficulty, 1);
    settings->SetString(StoredKeys::PlayerName, "Ada");
    Load("MainNewSet");
    FightPilot pilot(*engine);
    engine->AddEventSource(&pilot);
    ASSERT_TRUE(RunUntil([] { return GameController::instance->playerReady; }, 10));
    Seconds(40);
    Player* p = GameController::instance->player.Get();
    EXPECT_FALSE(p->IsDead());
    EXPECT_GT(p->CurrentHealth(), 50);
    EXPECT_GT(pilot.taps, 20);
    engine->RemoveEventSource(&pilot);
}
}  // namespace
