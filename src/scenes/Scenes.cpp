/*
 * Registers the scenes under their names and numbers, and writes the state of a run into a report.
 * The report goes from what is known in any scene to what needs a running game, and stops early
 * when there is none. It reads through the controllers' shared instances and skips those that are
 * null, so a missing key means that its source was absent.
 */
#include "scenes/Scenes.h"

#include <cstdio>

#include "bosses/BossController.h"
#include "bosses/Bosses.h"
#include "frontend/HomePageUI.h"
#include "game/GameController.h"
#include "game/PlayMode.h"
#include "platform/core/Engine.h"
#include "platform/core/Report.h"
#include "platform/storage/Prefs.h"
#include "player/InventSlot.h"
#include "player/Inventory.h"
#include "player/Item.h"
#include "player/LazerGun.h"
#include "player/Player.h"
#include "progression/PlayerStatistics.h"
#include "progression/ScoreController.h"
#include "progression/StoredKeys.h"
#include "scenes/PlayScene.h"
#include "scenes/SandboxScene.h"
#include "scenes/StartPageScene.h"

void RegisterScenes() {
    Engine::RegisterScene({"StartPage", 0, BuildStartPage});
    Engine::RegisterScene({"MainNewSet", 1, BuildPlayScene});
    // Tools: an empty world and the backend showcase.
    Engine::RegisterScene({"Empty", 2, [] {}});
    Engine::RegisterScene({"Sandbox", 3, BuildSandboxScene});
}

void WriteGameReport(Report& report) {
    // What was spawned and switched on, in order: two runs of the same seed and input
    // agree on it spawn for spawn.
    const Engine& engine = Engine::Current();
    report.Set("spawned", static_cast<long long>(engine.SpawnCount()));
    // Sixteen hex digits and the closing zero.
    char digest[17];
    // Padded to full width, so that digests compare as plain text: 255 becomes 00000000000000ff.
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(engine.SpawnDigest()));
    report.Set("spawnDigest", digest);
    // What the home page stored for the next run, and what it shows.
    report.Set("storedName", Prefs::GetString(StoredKeys::PlayerName));
    // The fallback of -1 stands for no stored choice, which keeps it apart from a stored 0.
    report.Set("storedDifficulty", Prefs::GetInt(StoredKeys::GameDifficulty, -1));
    if (auto* home = Engine::Current().FindObjectOfType<HomePageUI>()) {
        report.Set("homeTab", home->ActiveTab());
        report.Set("noInternetNotice", home->noInternetPanel && home->noInternetPanel->ActiveInHierarchy());
    }
    GameController* game = GameController::instance;
    // Without a game controller the report ends here, with the spawn, storage and home page values
    // already in it.
    if (!game) return;
    report.Set("difficulty", game->gameDifficulty);
    report.Set("campaignMode", game->campaignMode);
    if (auto* flow = Engine::Current().FindObjectOfType<PlayMode>(true)) {
        report.Set("stage", flow->CurrentStage());
        report.Set("stageStarts", flow->StageStarts());
    }
    if (BossController* bosses = BossController::instance) {
        report.Set("bossActive", bosses->bossActive);
        report.Set("bossesKilled", bosses->bossesKilled);
        Bosses* boss = bosses->CurrentBoss();
        // With no current boss the keys are still written, with an empty name and zero health.
        report.Set("currentBoss", boss ? boss->gameObject->Name() : std::string());
        report.Set("bossHealth", boss ? boss->CurrentHealth() : 0.0f);
        report.Set("bossMaxHealth", boss ? boss->MaxHealth() : 0.0f);
        report.Set("bossFightSeconds", bosses->bossFightSeconds);
    }
    if (ScoreController* score = ScoreController::instance) {
        report.Set("score", score->Score());
        report.Set("highScore", score->HighScore());
        report.Set("newHighScore", score->NewHighScore());
    }
    if (Player* player = game->GetPlayer()) {
        if (auto* stats = player->GetComponent<PlayerStatistics>())
            report.Set("minionsKilled", stats->minionsKilled);
        report.Set("poisoned", player->IsPoisoned());
    }
    if (Inventory* inventory = Inventory::instance) {
        std::vector<std::string> slots;
        // An empty slot adds an empty string instead of being skipped, so an item's place in the
        // list is its slot: an item in the third slot alone is listed third.
        for (const Ref<InventSlot>& slot : inventory->inventorySlot)
            slots.push_back(slot && slot->slotItem ? slot->slotItem->name : "");
        report.Set("inventory", std::move(slots));
    }
    // A run that has ended counts as its outcome from the moment it ends, also during
    // the seconds before its end panel shows.
    const bool lost = game->gameOver || (game->sceneComplete && game->player && game->player->IsDead());
    const bool won = game->levelComplete || (game->sceneComplete && !lost);
    // The win is tested first, so with levelComplete and gameOver both set the outcome reads
    // "levelComplete".
    const char* outcome = won ? "levelComplete" : lost ? "gameOver" : "playing";
    report.Set("outcome", outcome);
    report.Set("paused", game->gamePaused);
    // Without a player these keys are left out, while the outcome above is still reported.
    if (Player* player = game->GetPlayer()) {
        report.Set("playerHealth", player->CurrentHealth());
        report.Set("playerMaxHealth", player->MaxHealth());
        report.Set("playerDead", player->IsDead());
        if (auto* stats = player->GetComponent<PlayerStatistics>())
            report.Set("shotsFired", stats->shotsFiredOneRun);
        // Ammunition appears only if the player carries this gun.
        if (auto* gun = player->GetComponent<LazerGun>()) report.Set("ammo", gun->Ammo());
        report.Set("playerMaxDamage", player->maxDamage);
        report.Set("playerCritChance", player->CritChance());
        report.Set("playerHitRating", player->HitRating());
        report.Set("playerLuck", player->luck);
    }
}
