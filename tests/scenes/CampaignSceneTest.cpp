#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bosses/BossController.h"
#include "frontend/GameUI.h"
#include "game/GameController.h"
#include "game/PlayMode.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "player/PersistantData.h"
#include "player/Player.h"
#include "progression/StoredKeys.h"
#include "support/Pilot.h"
#include "support/SceneFixture.h"

namespace {
// Whole runs on the real play scene, played by the programmatic pilot through the real
// controls from the countdown to the end screen.
class CampaignSceneTest : public SceneFixture {
protected:
    struct Run {
        bool complete = false;
        bool died = false;
        double seconds = 0;
        std::vector<std::string> killed;
        std::vector<double> fights;
    };
    // The whole budget of 29 as a careful player spends it on the home page: Health 7 (2 x 5 + 4 x 2),
    // Damage 5 (2 x 5) and Hit 1.
    void SpendTheBudget() {
        engine->Build([&] {
            engine->CreateObject("PersistantData")
                ->AddComponent<PersistantData>()
                ->StatStick(0, 7, 5, 0, 0, 1);
        });
    }
    // CAMPAIGN_SEED plays the run on another seed, to see how the pilot fares across runs.
    Run Play(int difficulty, double limit, std::uint64_t seed) {
        Random::Seed(seed);
        if (const char* other = getenv("CAMPAIGN_SEED")) Random::Seed(std::strtoull(other, nullptr, 10));
        // CAMPAIGN_DIFFICULTY plays the Hard run's player on another difficulty (3 measures Brutal's timer).
        if (const char* other = getenv("CAMPAIGN_DIFFICULTY"); other && difficulty == 2)
            difficulty = std::atoi(other);
        settings->SetInt(StoredKeys::GameDifficulty, difficulty);
        settings->SetString(StoredKeys::PlayerName, "Ada");
        Load("MainNewSet");
        FightPilot pilot(*engine);
        engine->AddEventSource(&pilot);
        GameController& game = *GameController::instance;
        float last = 0;
        const bool trace = getenv("FIGHT_TRACE") && std::string(getenv("FIGHT_TRACE")) == "2";
        RunUntil(
            [&] {
                if (trace && game.player && game.player->CurrentHealth() < last - 0.01f) {
                    Bosses* b = BossController::instance->CurrentBoss();
                    std::printf(
                        "  %.1f s hp %.1f -> %.1f y %.2f boss %s at (%.1f, %.1f)\n", Time::TimeExact(), last,
                        game.player->CurrentHealth(), game.player->transform().Position().y,
                        b ? b->gameObject->Name().c_str() : "-", b ? b->transform().Position().x : 0.0f,
                        b ? b->transform().Position().y : 0.0f);
                }
                if (game.player) last = game.player->CurrentHealth();
                return game.levelComplete || game.gameOver;
            },
            limit);
        Run r;
        r.complete = game.levelComplete;
        r.died = game.gameOver;
        r.seconds = Time::TimeExact();
        r.killed = BossController::instance->bossesKilled;
        r.fights = BossController::instance->bossFightSeconds;
        engine->RemoveEventSource(&pilot);
        if (getenv("FIGHT_TRACE")) {
            std::printf("difficulty %d: %s at %.0f s, health %.0f, potions %d\n", difficulty,
                        r.complete ? "complete" : (r.died ? "died" : "timeout"), r.seconds,
                        game.player->CurrentHealth(), pilot.potions);
            if (auto* flow = engine->FindObjectOfType<PlayMode>(true))
                std::printf("  death timer left %.0f s\n", flow->deathTimer);
            for (std::size_t i = 0; i < r.killed.size(); ++i)
                std::printf("  %s %.0f s\n", r.killed[i].c_str(), i < r.fights.size() ? r.fights[i] : 0.0);
        }
        return r;
    }
};

TEST_F(CampaignSceneTest, OnEasyThePilotBeatsFiveBossesAndTRexEndsTheCampaign) {
    const Run r = Play(0, 1200, 20261223);
    ASSERT_TRUE(r.complete) << (r.died ? "the pilot died" : "out of time");
    EXPECT_EQ(r.killed, (std::vector<std::string>{"Miss Hazel", "Rolf", "Cpt. Quill", "The Blimp", "TRex"}));
    EXPECT_EQ(settings->GetInt(StoredKeys::EasyModeComplete, 0), 1);
    Seconds(8);
    EXPECT_FALSE(GameController::instance->ui->creditsShown) << "no credits on Easy";
}

TEST_F(CampaignSceneTest, OnHardThePilotBeatsAllSixEndsOnTheMindbenderAndTheCreditsRoll) {
    // A player who has come through Easy and Normal: the traits those runs unlock, and a full spend.
    // The pilot wins some Hard runs and not others (the hazards and the Mindbender wear it down);
    // this seed is one it wins.
    for (const char* trait : {StoredKeys::RedHelmet, StoredKeys::SecondWind, StoredKeys::PoisonResistant,
                              StoredKeys::WeaponUpgrade})
        settings->SetInt(trait, 1);
    SpendTheBudget();
    const Run r = Play(2, 1500, 6);
    ASSERT_TRUE(r.complete) << (r.died ? "the pilot died" : "out of time");
    EXPECT_EQ(r.killed, (std::vector<std::string>{"Miss Hazel", "Rolf", "Cpt. Quill", "The Blimp", "TRex",
                                                  "Mindbender"}));
    EXPECT_EQ(settings->GetInt(StoredKeys::HardModeComplete, 0), 1);
    ASSERT_TRUE(RunUntil([] { return GameController::instance->ui->creditsShown; }, 15));
    EXPECT_TRUE(GameController::instance->ui->creditsPanel->ActiveSelf());
}
}  // namespace
