#include "hazards/Bird.h"

#include "game/GameSettings.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/Character.h"
#include "progression/ScoreController.h"

void Bird::Awake() {
    Component::Awake();
    anim = GetComponentInChildren<Animator>(true);
}

float Bird::Damage() const {
    // Read at the hit, so the full moon counts.
    return damage * (GameSettings::instance ? GameSettings::instance->damageMultiplyer : 1.0f);
}

void Bird::OnTriggerEnter(Collider* other) {
    Component::OnTriggerEnter(other);
    // Dead while its collider is off or its bool says so, until the bird release wakes
    // it: another begin of the step that killed it still arrives.
    Collider* own = GetComponent<Collider>();
    if ((own && !own->Enabled()) || (anim && anim->GetBool(boolName))) return;
    if (auto* rb = GetComponentInParent<Rigidbody>()) rb->SetVelocity({0, 0});
    if (other)
        if (auto* character = other->GetComponentInParent<Character>()) character->TakeDamage(Damage());
    if (ScoreController::instance) ScoreController::instance->AddScore(static_cast<float>(points));
    if (own) own->SetEnabled(false);
    if (anim) anim->SetBool(boolName, true);
}
