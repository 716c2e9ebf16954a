#include "hazards/Bird.h"

#include "game/GameSettings.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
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

void Bird::FixedUpdate() {
    Component::FixedUpdate();
    FinishColliderOff();
}

void Bird::Update() {
    Component::Update();
    FinishColliderOff();
}

// The collider goes off once every contact of this physics step has been told, so
// what the bird flew into (a bolt, a flock bird) sees the contact too.
void Bird::FinishColliderOff() {
    if (!colliderOffPending) return;
    colliderOffPending = false;
    if (anim && !anim->GetBool(boolName)) return;  // woken again meanwhile
    if (auto* own = GetComponent<Collider>()) own->SetEnabled(false);
}

void Bird::OnTriggerEnter(Collider* other) {
    Component::OnTriggerEnter(other);
    // Dead while its bool says so, until the bird release clears it.
    if (colliderOffPending || (anim && anim->GetBool(boolName))) return;
    if (auto* rb = GetComponentInParent<Rigidbody>()) rb->SetVelocity({0, 0});
    if (other)
        if (auto* character = other->GetComponentInParent<Character>()) character->TakeDamage(Damage());
    if (ScoreController::instance) ScoreController::instance->AddScore(static_cast<float>(points));
    if (Time::InFixedStep())
        colliderOffPending = true;
    else if (auto* own = GetComponent<Collider>())
        own->SetEnabled(false);
    if (anim) anim->SetBool(boolName, true);
}
