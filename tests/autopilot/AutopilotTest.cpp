/*
 * Lets the autopilot play real scenes through the engine's input and checks how far it gets:
 * staying in view, surviving, filling in the home page and going on after a game over. A test
 * loads its scene and then calls Fly, which creates the pilot and registers it as an event source,
 * so that it acts as frames run.
 */
#include "autopilot/Autopilot.h"

#include <gtest/gtest.h>

#include "game/GameController.h"
#include "platform/core/Time.h"
#include "player/Player.h"
#include "progression/StoredKeys.h"
#include "support/SceneFixture.h"

namespace {
class AutopilotTest : public SceneFixture {
protected:
    void Fly(AutopilotSettings s = {}) {
        pilot = std::make_unique<Autopilot>(std::move(s));
        engine->AddEventSource(pilot.get());
    }
    void TearDown() override {
        // The engine holds a raw pointer, so the pilot is taken out before it is destroyed.
        if (pilot) engine->RemoveEventSource(pilot.get());
        SceneFixture::TearDown();
    }
    std::unique_ptr<Autopilot> pilot;
};

TEST_F(AutopilotTest, HoldsTheFirstStageOnScreenWithTapsAlone) {
    settings->SetInt(StoredKeys::GameDifficulty, 0);
    Load("MainNewSet");
    Fly();
    Player* player = GameController::instance->GetPlayer();
    // Both start outside the view, so the first height measured replaces them.
    float lowest = 100, highest = -100;
    for (int i = 0; i < 60 * 30; ++i) {
        engine->RunFrame(kFrame);
        if (!GameController::instance->playerReady) continue;
        const float y = player->gameObject->transform.Position().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    EXPECT_FALSE(player->IsDead());
    EXPECT_GT(pilot->Taps(), 10);
    // Never out of the 16-unit-high view (the player is 1.6 units tall).
    EXPECT_GT(lowest, -7.2f);
    // The view reaches 8 units from the middle and half the player is 0.8, so 8 - 0.8 = 7.2 keeps
    // the whole body visible.
    EXPECT_LT(highest, 7.2f);
}

TEST_F(AutopilotTest, OutlivesTheScriptedRhythmByMinutes) {
    settings->SetInt(StoredKeys::GameDifficulty, 1);
    Load("MainNewSet");
    Fly();
    Seconds(150);
    EXPECT_FALSE(GameController::instance->GetPlayer()->IsDead());
}

TEST_F(AutopilotTest, GoesThroughTheHomePageLikeAPerson) {
    Load("StartPage");
    AutopilotSettings s;
    s.name = "Ada";
    s.difficulty = 2;
    Fly(s);
    ASSERT_TRUE(RunUntil([&] { return engine->ActiveSceneName() == "MainNewSet"; }, 20));
    EXPECT_EQ(settings->GetString(StoredKeys::PlayerName, ""), "Ada");
    EXPECT_EQ(settings->GetInt(StoredKeys::GameDifficulty, -1), 2);
    EXPECT_EQ(GameController::instance->gameDifficulty, 2);
}

TEST_F(AutopilotTest, TapsOnToTheNextRunAfterAGameOver) {
    settings->SetInt(StoredKeys::GameDifficulty, 3);
    Load("MainNewSet");
    AutopilotSettings s;
    s.reactionDelay = 1.5f;  // a very slow pilot loses soon
    Fly(s);
    // Kept only for comparing addresses: a different controller means that the next run has begun.
    GameController* first = GameController::instance;
    ASSERT_TRUE(
        RunUntil([&] { return GameController::instance && GameController::instance->gameOver; }, 900));
    ASSERT_TRUE(RunUntil([&] { return GameController::instance && GameController::instance != first; }, 20));
}
}  // namespace
