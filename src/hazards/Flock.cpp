/*
 * Flies a bird to the right until a hit stops it or it passes the right edge and is deactivated. A
 * hit leaves the collider off, the motor stopped and the death bool set, so ResetFlock has to run
 * before the bird is used again.
 */
#include "hazards/Flock.h"

#include "bosses/Bosses.h"
#include "game/CameraController.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

void Flock::Awake() {
    Component::Awake();
    rb = GetComponent<Rigidbody>();
    anim = GetComponentInChildren<Animator>(true);
    collider = GetComponentInChildren<Collider>(true);
    flightSpeed = 3.5f;
    stopMotor = false;
    damage = 5;
}

void Flock::Start() {
    Component::Start();
    if (GameController::instance) camController = GameController::instance->camController;
    if (camController) {
        screenHeight = camController->cameraSize.y;
        screenWidth = camController->cameraSize.x;
    }
}

// Undoes what a hit changed but does not reactivate the object, which Update switches off past the
// right edge.
void Flock::ResetFlock() {
    if (collider) collider->SetEnabled(true);
    stopMotor = false;
    if (anim) anim->SetBool(boolName, false);
}

// The multiplier is read at the hit: 5 with a multiplier of 2 gives 10.
float Flock::Damage() const {
    return (GameSettings::instance ? GameSettings::instance->damageMultiplyer : 1.0f) *
           static_cast<float>(damage);
}

void Flock::Update() {
    Component::Update();
    if (rb) rb->SetVelocity(stopMotor ? Vector2{0, 0} : Vector2{flightSpeed, 0});
    // screenWidth is a half width, so with 10 the bird leaves at x = 12.
    if (transform().Position().x >= screenWidth * 1.2f) {
        gameObject->SetActive(false);
        leftScreen = true;
    } else {
        leftScreen = false;
    }
}

void Flock::OnTriggerEnter(Collider* other) {
    Component::OnTriggerEnter(other);
    if (!other || other->CompareTag("Flock") || other->CompareTag("Player") ||
        other->CompareTag("LootCatcher"))
        return;
    // Already dead: another begin of the step that stopped it still arrives.
    if (collider && !collider->Enabled()) return;
    if (auto* boss = other->GetComponentInParent<Bosses>()) boss->TakeDamage(Damage());
    // Turning the collider off also marks the bird dead for the check above, so one bird hurts a
    // boss once.
    if (collider) collider->SetEnabled(false);
    stopMotor = true;
    if (anim) anim->SetBool(boolName, true);
}

void Flock::OnTriggerStay(Collider* other) {
    Component::OnTriggerStay(other);
    if (!other || !other->CompareTag("Flock")) return;
    // Two birds overlap: this one starts again somewhere else before it reaches the screen.
    const float w = screenWidth, h = screenHeight;
    stopMotor = true;
    // With w = 10 and h = 6, x falls between -25 and -12 and y between -4 and 5, left of the view.
    // If the new place overlaps another bird, the next stay event moves it again.
    transform().SetPosition({Random::Range(-2.5f * w, -1.2f * w), Random::Range(-h / 1.5f, h / 1.2f), 0});
    stopMotor = false;
}
