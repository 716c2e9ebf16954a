#include "progression/RunState.h"

#include <gtest/gtest.h>

#include "bosses/BossController.h"
#include "frontend/BossFight.h"
#include "frontend/Spawner.h"
#include "game/GameController.h"
#include "game/ObjectPooler.h"
#include "player/Player.h"
#include "progression/Pilot.h"
#include "progression/StoredKeys.h"
#include "support/SceneFixture.h"

namespace {
class RunStateTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        settings->SetInt(StoredKeys::GameDifficulty, 1);
        settings->SetString(StoredKeys::PlayerName, "Ada");
    }
};

// The score, the screens and the save file read the run, the boss fight and the pool
// through these; each must be the scene's own, renewed by every load, never a stale one.
TEST_F(RunStateTest, WhatTheLowerFoldersReadBelongsToTheSceneInPlay) {
    for (int load = 0; load < 2; ++load) {
        Load("MainNewSet");
        Frames(1);
        GameController* game = GameController::instance;
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(RunState::inScene, game) << "load " << load;
        EXPECT_EQ(game->GetPilot(), static_cast<Pilot*>(game->GetPlayer())) << "load " << load;
        EXPECT_NE(game->GetPilot(), nullptr) << "load " << load;
        EXPECT_EQ(BossFight::inScene, BossController::instance) << "load " << load;
        EXPECT_EQ(Spawner::inScene, ObjectPooler::instance) << "load " << load;
    }
    Load("StartPage");
    Frames(1);
    EXPECT_EQ(RunState::inScene, nullptr);
    EXPECT_EQ(BossFight::inScene, nullptr);
    ASSERT_NE(ObjectPooler::instance, nullptr);  // the home page's clouds
    EXPECT_EQ(Spawner::inScene, ObjectPooler::instance);
}

TEST_F(RunStateTest, APilotThatIsGoneReadsAsNone) {
    Load("MainNewSet");
    Frames(1);
    GameController* game = GameController::instance;
    ASSERT_NE(game->GetPilot(), nullptr);
    Destroy(game->GetPlayer()->gameObject);
    Frames(1);
    EXPECT_EQ(game->GetPilot(), nullptr);
    // The run's end still saves and scores without it.
    game->ShowGameOver();
    Frames(1);
    EXPECT_TRUE(game->sceneComplete);
}
}  // namespace
