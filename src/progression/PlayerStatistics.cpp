/*
 * Lifetime totals are kept per difficulty, each under a key built by Statistic, while the one-run
 * counters start at zero in Awake and are not stored here. Start loads the totals, play changes
 * them in memory, and SaveStatistics writes them back whole, so saving before loading would
 * overwrite the stored totals.
 */
#include "progression/PlayerStatistics.h"

#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"
#include "progression/RunState.h"
#include "progression/StoredKeys.h"

using StoredKeys::Statistic;

void PlayerStatistics::Awake() {
    Component::Awake();
    hitAccuracyOneRun = 0;
    shotsHitOneRun = 0;
    shotsFiredOneRun = 0;
}

void PlayerStatistics::Start() {
    Component::Start();
    gameController = RunState::inScene;
    LoadStatistics();
}

void PlayerStatistics::LoadStatistics() {
    const int d = Prefs::GetInt(StoredKeys::GameDifficulty, 0);
    minionsKilled = Prefs::GetInt(Statistic(d, StoredKeys::MinionsKilled), 0);
    totalDeaths = Prefs::GetInt(Statistic(d, StoredKeys::TotalDeaths), 0);
    potionsUsed = Prefs::GetInt(Statistic(d, StoredKeys::PotionsUsed), 0);
    bossesKilled = Prefs::GetInt(Statistic(d, StoredKeys::BossesKilled), 0);
    totalShotsFired = Prefs::GetFloat(Statistic(d, StoredKeys::TotalShotsFired), 0);
    shotsHit = Prefs::GetFloat(Statistic(d, StoredKeys::ShotsHit), 0);
    hitAccuracy = Prefs::GetFloat(Statistic(d, StoredKeys::HitAccuracy), 0);
    highestCrit = Prefs::GetFloat(Statistic(d, StoredKeys::HighestCrit), 0);
    // The stored best stage is not loaded; this field restarts at 0 and SaveStatistics compares it
    // with the stored value.
    highestStage = 0;
}

void PlayerStatistics::SaveStatistics() {
    // The running game's difficulty comes first, so the totals go to the difficulty being played;
    // the stored setting serves when there is no controller.
    const int d =
        gameController ? gameController->gameDifficulty : Prefs::GetInt(StoredKeys::GameDifficulty, 0);
    Prefs::SetInt(Statistic(d, StoredKeys::MinionsKilled), minionsKilled);
    Prefs::SetInt(Statistic(d, StoredKeys::TotalDeaths), totalDeaths);
    Prefs::SetInt(Statistic(d, StoredKeys::PotionsUsed), potionsUsed);
    Prefs::SetInt(Statistic(d, StoredKeys::BossesKilled), bossesKilled);
    Prefs::SetFloat(Statistic(d, StoredKeys::TotalShotsFired), totalShotsFired);
    Prefs::SetFloat(Statistic(d, StoredKeys::ShotsHit), shotsHit);
    Prefs::SetFloat(Statistic(d, StoredKeys::HighestCrit), highestCrit);
    // 45 hits from 60 shots store 75. With no shots the division is skipped and the stored
    // accuracy stays as it was.
    if (totalShotsFired > 0) {
        hitAccuracy = shotsHit / totalShotsFired * 100;
        Prefs::SetFloat(Statistic(d, StoredKeys::HitAccuracy), hitAccuracy);
    }
    // Stages are stored one higher than highestStage, so 2 is saved as 3 and a missing key, read
    // as 0, is below even the first stage. A lower result never replaces a better one.
    const int reached = highestStage + 1;
    const std::string stageKey = Statistic(d, StoredKeys::HighestStage);
    if (Prefs::GetInt(stageKey, 0) < reached) {
        Prefs::SetInt(stageKey, reached);
        Log::Debug("New high stage reached!");
    }
}

float PlayerStatistics::HitAccuracy() {
    hitAccuracy = totalShotsFired > 0 ? shotsHit / totalShotsFired * 100 : 0;
    return hitAccuracy;
}

// Returns -1 when nothing was fired, which keeps such a run apart from one where every shot missed
// and the result is 0.
float PlayerStatistics::SharpShooter() {
    hitAccuracyOneRun = shotsFiredOneRun > 0 ? shotsHitOneRun / shotsFiredOneRun * 100 : -1;
    return hitAccuracyOneRun;
}
