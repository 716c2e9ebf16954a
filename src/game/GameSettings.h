#pragma once
#include <string>

#include "platform/core/Scene.h"

// The play scene's holder of the difficulty multipliers: boss health, the damage of
// hazards and bosses, and boss speed. The full moon raises the damage by a tenth.
class GameSettings : public Component, public SingleInstance<GameSettings> {
public:
    std::string playerName;
    int difficultyValue = 0;
    float bossHealthMultipler = 0;
    float damageMultiplyer = 0;
    float bossMoveSpeed = 0;
    bool fullMoonValuesAdjusted = false;
    float originalDmgValue = 0;
    float dmgPercentIncrease = 0.1f;

    int GetDifficultyValue() const { return difficultyValue; }
    float BossHealthMultiplyer() const { return bossHealthMultipler; }
    float DamageMultiplyer() const { return damageMultiplyer; }
    float BossMoveSpeed() const { return bossMoveSpeed; }

    void FullMoonValues();
    void RevertFullMoon();

protected:
    void Awake() override;

private:
    void SetValues();
};
