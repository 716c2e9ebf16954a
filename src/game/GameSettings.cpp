#include "game/GameSettings.h"

#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"
#include "progression/PlayerName.h"
#include "progression/StoredKeys.h"

namespace {
struct Row {
    float bossHealth, damage, bossSpeed;
};
// By difficulty: Easy, Normal, Hard, Brutal. Brutal keeps Hard's boss speed.
constexpr Row kRows[] = {
    {0.25f, 0.5f, 0.75f}, {1.0f, 1.0f, 1.0f}, {1.25f, 1.25f, 1.25f}, {1.5f, 1.5f, 1.25f}};
}  // namespace

void GameSettings::Awake() {
    Component::Awake();
    if (!RegisterInstance(this)) return;
    SetValues();
}

void GameSettings::SetValues() {
    playerName = PlayerName::Clean(Prefs::GetString(StoredKeys::PlayerName));
    difficultyValue = Prefs::GetInt(StoredKeys::GameDifficulty, 0);
    dmgPercentIncrease = 0.1f;
    int rowIndex = difficultyValue;
    if (difficultyValue < 0 || difficultyValue > 3) {
        // Zero multipliers would make bosses of no health and hits of no weight: play it as Normal.
        Log::Write("Unknown difficulty " + std::to_string(difficultyValue) + " in GameSettings");
        rowIndex = 1;
    }
    const Row& row = kRows[rowIndex];
    bossHealthMultipler = row.bossHealth;
    damageMultiplyer = row.damage;
    bossMoveSpeed = row.bossSpeed;
    originalDmgValue = damageMultiplyer;
}

void GameSettings::FullMoonValues() {
    if (fullMoonValuesAdjusted) return;
    damageMultiplyer = damageMultiplyer + originalDmgValue * dmgPercentIncrease;
    fullMoonValuesAdjusted = true;
}

void GameSettings::RevertFullMoon() {
    if (!fullMoonValuesAdjusted) return;
    damageMultiplyer = originalDmgValue;
    fullMoonValuesAdjusted = false;
}
