/*
 * Deals one dose of damage to the first Player collider it touches, using the figure that Start
 * read from the airship.
 */
#include "hazards/Explosion.h"

#include "bosses/Airship.h"
#include "frontend/AudioController.h"
#include "platform/physics/Collider.h"
#include "player/Player.h"

void Explosion::Start() {
    Component::Start();
    // Without this object, or an Airship on it, airshipDamage keeps its preset value, 0 by
    // default.
    if (GameObject* blimp = GameObject::Find("The Blimp")) airship = blimp->GetComponent<Bosses>();
    if (airship)
        if (auto* ship = airship->GetComponent<Airship>()) airshipDamage = ship->CannonDamage();
    if (AudioController::instance) AudioController::instance->PlayAudioSFX("AirshipExplosion");
}

void Explosion::OnTriggerEnter(Collider* other) {
    Component::OnTriggerEnter(other);
    if (!other) return;
    if (struck) return;
    if (auto* player = other->GetComponent<Player>()) {
        struck = true;
        player->TakeDamage(airshipDamage);
    }
}

void Explosion::Destroy() { ::Destroy(gameObject); }
