#pragma once
#include <string>

#include "platform/core/Engine.h"

// Base of everything with health. (The full character rules arrive with the player.)
class Character : public Component {
public:
    std::string name;
    float maxHealth = 100;
    float currentHealth = 100;
    bool hit = false;
    bool isDead = false;
    bool isImmune = false;

    float MaxHealth() const { return maxHealth; }
    float CurrentHealth() const { return currentHealth; }
    bool IsDead() const { return isDead; }
    virtual void TakeDamage(float amount);

protected:
    void Awake() override;
};
