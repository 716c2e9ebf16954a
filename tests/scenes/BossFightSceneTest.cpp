/*
 * Plays whole boss fights with an automatic pilot and measures how long each takes. FightBoss sets
 * the difficulty, loads the scene, puts the wanted boss first, skips to its stage and runs until
 * one side falls or the limit is reached. The test checks the outcome on Normal, and environment
 * variables add printed traces and further fights that are not checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bosses/BossController.h"
#include "bosses/Bosses.h"
#include "game/GameController.h"
#include "game/PlayMode.h"
#include "platform/core/Time.h"
#include "player/Player.h"
#include "progression/StoredKeys.h"
#include "support/Pilot.h"
#include "support/SceneFixture.h"

namespace {
// One boss fought by the pilot on the real play scene: the run starts, the stage clock
// is moved on to the first boss stage, and the named boss comes first in the list.
class BossFightSceneTest : public SceneFixture {
protected:
    // Neither won nor died means the time limit ran out, or that no boss appeared.
    struct Fight {
        bool won = false;
        bool died = false;
        double seconds = 0;
        float health = 0;
    };
    Fight FightBoss(const std::string& name, int difficulty, double limit = 300) {
        settings->SetInt(StoredKeys::GameDifficulty, difficulty);
        settings->SetString(StoredKeys::PlayerName, "Ada");
        Load("MainNewSet");
        auto& list = BossController::instance->bossList;
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const Ref<Bosses>& b) { return b->gameObject->Name() == name; });
        EXPECT_NE(it, list.end());
        // Rotating keeps every boss and their cyclic order: A, B, C with B wanted becomes B, C, A.
        if (it != list.end()) std::rotate(list.begin(), it, list.end());
        FightPilot pilot(*engine);
        // The engine is handed the address of a local, so each way out below has to remove it
        // before returning.
        engine->AddEventSource(&pilot);
        RunUntil([] { return GameController::instance->playerReady; }, 10);
        PlayMode* flow = engine->FindObjectOfType<PlayMode>();
        flow->NextStage();
        Frames(1);
        Bosses* boss = BossController::instance->CurrentBoss();
        Fight f;
        if (!boss) {
            ADD_FAILURE() << "no boss";
            engine->RemoveEventSource(&pilot);
            return f;
        }
        // Taken once the boss is there, so the wait for the pilot to be ready does not count
        // towards the fight.
        const double start = Time::TimeExact();
        Player* p = GameController::instance->player.Get();
        float last = boss->CurrentHealth();
        float lastPilot = p->CurrentHealth();
        RunUntil(
            [&] {
                // The condition doubles as the tracer: it prints when a health has changed since
                // the last look, not at every call.
                if (getenv("FIGHT_ONLY") && boss->CurrentHealth() != last) {
                    std::printf("  %.1f s boss %.1f -> %.1f, pilot %.0f\n", Time::TimeExact() - start, last,
                                boss->CurrentHealth(), p->CurrentHealth());
                    last = boss->CurrentHealth();
                }
                if (getenv("FIGHT_ONLY") && p->CurrentHealth() != lastPilot) {
                    std::printf("  %.1f s pilot %.1f -> %.1f at y %.2f, boss y %.2f\n",
                                Time::TimeExact() - start, lastPilot, p->CurrentHealth(),
                                p->transform().Position().y, boss->transform().Position().y);
                    lastPilot = p->CurrentHealth();
                }
                return !BossController::instance->bossActive || p->IsDead();
            },
            limit);
        f.won = !BossController::instance->bossActive;
        f.died = p->IsDead();
        f.seconds = Time::TimeExact() - start;
        f.health = p->CurrentHealth();
        if (getenv("FIGHT_TRACE"))
            std::printf("%s difficulty %d: %s after %.0f s, pilot health %.0f, boss %.0f/%.0f, shots %d\n",
                        name.c_str(), difficulty, f.won ? "won" : (f.died ? "died" : "timeout"), f.seconds,
                        f.health, boss->CurrentHealth(), boss->MaxHealth(), pilot.shots);
        engine->RemoveEventSource(&pilot);
        return f;
    }
};

// Each of these bosses is beaten on Normal by the pilot with no stat points, in the
// 60 to 120 s a fight is tuned for. FIGHT_TRACE=1 prints every boss on every difficulty.
TEST_F(BossFightSceneTest, OnNormalEachFightLastsOneToTwoMinutes) {
    for (const char* name : {"Cpt. Quill", "The Blimp", "Mindbender"}) {
        const Fight f = FightBoss(name, 1);
        EXPECT_TRUE(f.won) << name;
        // The bounds are wider than the tuned 60 to 120 s, so small changes in balance do not fail
        // the test.
        EXPECT_GE(f.seconds, 45) << name;
        EXPECT_LE(f.seconds, 130) << name;
    }
    if (!getenv("FIGHT_TRACE")) return;
    // Reached only with FIGHT_TRACE set as well. FIGHT_ONLY holds a boss name as it stands in the
    // list; the difficulty is 2 unless FIGHT_DIFFICULTY is given, and text that is no number reads
    // as 0.
    if (const char* only = getenv("FIGHT_ONLY")) {
        FightBoss(only, std::atoi(getenv("FIGHT_DIFFICULTY") ? getenv("FIGHT_DIFFICULTY") : "2"));
        return;
    }
    // Difficulty 1 is left out because the loop above has already fought and printed it.
    for (int difficulty : {0, 2, 3})
        for (const char* name : {"Cpt. Quill", "The Blimp", "Mindbender"}) FightBoss(name, difficulty);
}
}  // namespace
