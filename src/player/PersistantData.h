#pragma once
#include "platform/core/Scene.h"

// Carries the stat points spent on the home page into the play scene. One instance
// lives for the whole app (kept across scene loads); the points live only in memory.
class PersistantData : public Component, public SingleInstance<PersistantData> {
public:
    int availablePoints = 0;
    int health = 0;
    int damage = 0;
    int critical = 0;
    int luck = 0;
    int hit = 0;

    int GetAvailablePoints() const { return availablePoints; }
    int GetHealth() const { return health; }
    int GetDamage() const { return damage; }
    int GetCritical() const { return critical; }
    int GetLuck() const { return luck; }
    int GetHit() const { return hit; }

    static constexpr int kBudget = 29;

    // Replaces the stored allocation; one over the budget or below zero is refused.
    void StatStick(int AvaPoints, int hp, int dmg, int crit, int lucky, int hitR);

protected:
    void Awake() override;
};
