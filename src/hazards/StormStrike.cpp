/*
 * Damages each character that enters the trigger, scaled by the difficulty multiplier, and reports
 * the growing damage to debug mode.
 */
#include "hazards/StormStrike.h"

#include "frontend/DebugMode.h"
#include "game/GameSettings.h"
#include "platform/physics/Collider.h"
#include "player/Character.h"

void StormStrike::Awake() {
    Component::Awake();
    // Replaces a value set in the scene.
    damage = 8;
}

void StormStrike::Start() {
    Component::Start();
    if (DebugMode::debugMode) DebugMode::debugMode->DebugStorm(static_cast<float>(damage));
}

float StormStrike::Damage() const {
    return (GameSettings::instance ? GameSettings::instance->damageMultiplyer : 1.0f) *
           static_cast<float>(damage);
}

void StormStrike::OnTriggerEnter(Collider* other) {
    Component::OnTriggerEnter(other);
    if (!other) return;
    auto* character = other->gameObject->GetComponent<Character>();
    if (!character) return;
    character->TakeDamage(Damage());
    // Raised after the hit, so the first deals 8 and the second 9 before scaling. Showing the
    // strike again does not reset it.
    damage += 1;
    if (DebugMode::debugMode) DebugMode::debugMode->DebugStorm(static_cast<float>(damage));
}

void StormStrike::Disable() { gameObject->SetActive(false); }
