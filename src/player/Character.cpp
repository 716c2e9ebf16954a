#include "player/Character.h"

void Character::Awake() {
    Component::Awake();
    currentHealth = maxHealth;
}

void Character::TakeDamage(float amount) {
    if (isImmune || isDead) return;
    currentHealth -= amount;
}
