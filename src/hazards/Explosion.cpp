#include "hazards/Explosion.h"

#include "bosses/Bosses.h"
#include "frontend/AudioController.h"
#include "game/GameSettings.h"
#include "platform/physics/Collider.h"
#include "player/Player.h"

// The airship arrives with the bosses; until its header exists the cannon damage is
// what its CannonDamage() will give: its attack damage times the difficulty.
#if __has_include("bosses/Airship.h")
#include "bosses/Airship.h"
#define SKYBOLT_HAS_AIRSHIP 1
#endif

void Explosion::Start() {
    Component::Start();
    if (GameObject* blimp = GameObject::Find("The Blimp")) airship = blimp->GetComponent<Bosses>();
    if (airship) {
#ifdef SKYBOLT_HAS_AIRSHIP
        if (auto* ship = airship->GetComponent<Airship>()) airshipDamage = ship->CannonDamage();
#else
        airshipDamage =
            airship->Damage() * (GameSettings::instance ? GameSettings::instance->damageMultiplyer : 1.0f);
#endif
    }
    if (AudioController::instance) AudioController::instance->PlayAudioSFX("AirshipExplosion");
}

void Explosion::OnTriggerEnter(Collider* other) {
    Component::OnTriggerEnter(other);
    if (!other) return;
    if (auto* player = other->GetComponent<Player>()) player->TakeDamage(airshipDamage);
}

void Explosion::Destroy() { ::Destroy(gameObject); }
