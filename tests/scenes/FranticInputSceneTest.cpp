#include <gtest/gtest.h>

#include <cmath>

#include "bosses/BossController.h"
#include "bosses/Bosses.h"
#include "game/GameController.h"
#include "game/PlayMode.h"
#include "platform/core/Time.h"
#include "platform/services/AdService.h"
#include "player/Player.h"
#include "progression/StoredKeys.h"
#include "support/SceneFixture.h"

namespace {
// A player who taps as fast as a finger can and hammers the pause button during a boss
// fight: nothing breaks, every number stays sane, and the fight goes on afterwards.
class FranticInputSceneTest : public SceneFixture {
protected:
    // The middle of the screen, where players tap to fly; the pause menu keeps its buttons
    // away from it.
    static constexpr Vector2 kTapAt{640, 360};

    struct Frantic : EventSource {
        int frame = 0;
        bool pausing = true;
        void Poll(InputSystem& in) override {
            ++frame;
            // Two taps in most frames: about a hundred a second at 60 frames a second.
            const int taps = frame % 3 == 0 ? 1 : 2;
            for (int i = 0; i < taps; ++i) {
                in.PressPointer(kTapAt);
                in.ReleasePointer(kTapAt);
            }
            if (pausing)
                in.QueueWidgetAction(
                    {WidgetAction::Kind::Click, frame % 2 ? "OptionsButton" : "ResumeButton"});
        }
    };

    static bool Sane(const Character& c) {
        return std::isfinite(c.CurrentHealth()) && c.CurrentHealth() >= 0 &&
               c.CurrentHealth() <= c.MaxHealth() && std::isfinite(c.transform().Position().x) &&
               std::isfinite(c.transform().Position().y);
    }
};

TEST_F(FranticInputSceneTest, TapsAtAHundredASecondAndPausingEveryFrameDuringABossFight) {
    for (const int difficulty : {1, 3}) {
        SCOPED_TRACE("difficulty " + std::to_string(difficulty));
        settings->SetInt(StoredKeys::GameDifficulty, difficulty);
        settings->SetString(StoredKeys::PlayerName, "Ada");
        Load("MainNewSet");
        ASSERT_TRUE(RunUntil([] { return GameController::instance->playerReady; }, 10));
        engine->FindObjectOfType<PlayMode>()->NextStage();
        Frames(1);
        Bosses* boss = BossController::instance->CurrentBoss();
        ASSERT_NE(boss, nullptr);
        Player* pilot = GameController::instance->player.Get();
        pilot->isImmune = true;  // the point is the input, not the pilot's skill

        Frantic hands;
        engine->AddEventSource(&hands);
        int pausedFrames = 0;
        for (int i = 0; i < 60 * 20; ++i) {
            Frames(1);
            AdService::Current().Update(kFrame);  // every fourth pause shows an advertisement first
            pausedFrames += GameController::instance->gamePaused;
            ASSERT_TRUE(Sane(*pilot)) << "frame " << i;
            ASSERT_TRUE(Sane(*boss)) << "frame " << i;
            ASSERT_TRUE(Time::TimeScale() == 0 || Time::TimeScale() == 1) << Time::TimeScale();
        }
        EXPECT_GT(pausedFrames, 500) << "the pause button was pressed every other frame";
        // Still hammering taps, but no more pausing: the fight goes on.
        hands.pausing = false;
        Frames(2);
        EXPECT_FALSE(GameController::instance->gamePaused);
        const float before = boss->CurrentHealth();
        const double clock = Time::TimeExact();
        Seconds(10);
        EXPECT_GT(Time::TimeExact(), clock + 9);
        EXPECT_TRUE(boss->CurrentHealth() < before || !BossController::instance->bossActive)
            << "the gun still fires at the boss";
        EXPECT_TRUE(Sane(*pilot));
        engine->RemoveEventSource(&hands);
    }
}
}  // namespace
