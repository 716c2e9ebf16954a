#pragma once
#include "platform/core/Scene.h"

class RunState;

// What the player has done, per difficulty, over all runs (loaded at the start of a
// run, saved at each pause and at the end), and this run's shots and hits.
class PlayerStatistics : public Component {
public:
    Ref<RunState> gameController;
    int minionsKilled = 0;
    int totalDeaths = 0;
    int potionsUsed = 0;
    int bossesKilled = 0;
    int highestStage = 0;
    float highestCrit = 0;
    float totalShotsFired = 0;
    float shotsHit = 0;
    float hitAccuracy = 0;
    float hitAccuracyOneRun = 0;
    float shotsHitOneRun = 0;
    float shotsFiredOneRun = 0;

    void MinionKilled() { minionsKilled += 1; }
    void DeathCount() { totalDeaths += 1; }
    void PotionsUsed() { potionsUsed += 1; }
    void BossKilled() { bossesKilled += 1; }
    void NewStage() { highestStage += 1; }
    void TotalShotsFired() {
        totalShotsFired += 1;
        shotsFiredOneRun += 1;
    }
    void ShotHit() {
        shotsHit += 1;
        shotsHitOneRun += 1;
    }
    void HighestCrit(float crit) {
        if (crit > highestCrit) highestCrit = crit;
    }
    void LoadStatistics();
    void SaveStatistics();
    float HitAccuracy();
    // This run's hit percentage; with no shot fired it is below any threshold.
    float SharpShooter();

protected:
    void Awake() override;
    void Start() override;
};
