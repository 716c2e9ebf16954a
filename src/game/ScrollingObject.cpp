/*
 * Sets the body's velocity every frame by priority: stopMotion first, then the object's own speed,
 * then the world's. FloatingMines uses stopMotion to hold an exploded mine in place.
 */
#include "game/ScrollingObject.h"

#include "game/GameController.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"

void ScrollingObject::OnEnable() {
    Component::OnEnable();
    if (!isScene) return;
    // Two chances in three of the foreground.
    if (auto* sprite = GetComponent<SpriteRenderer>())
        sprite->sortingLayer = Random::Range(-1, 2) <= 0 ? "Foreground" : "Midground";
}

void ScrollingObject::Start() {
    Component::Start();
    myRb = GetComponent<Rigidbody>();
    if (actingAlone) Destroy(gameObject, 90);
}

void ScrollingObject::Update() {
    Component::Update();
    if (!myRb) return;
    Vector2 v{};
    if (stopMotion) {
        v = {0, 0};
    } else if (selfControl) {
        v = {scrollSpeed, 0};
    } else {
        // Negative is leftward: without a controller the object drifts at -4, or at 4 when
        // reverseSpeed flips it.
        const float world = GameController::instance ? GameController::instance->scrollSpeed : -4.0f;
        v = {reverseSpeed ? -world : world, 0};
    }
    myRb->SetVelocity(v);
}
