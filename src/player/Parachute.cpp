#include "player/Parachute.h"

#include <algorithm>

#include "game/CameraController.h"
#include "game/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "player/Player.h"

void Parachute::Awake() {
    Component::Awake();
    if (crate) myAnim = crate->GetComponent<Animator>();
    boxCollider = GetComponent<BoxCollider>();
    if (boxCollider) size = boxCollider->size;
}

void Parachute::Start() {
    Component::Start();
    GameController* game = GameController::instance;
    if (game) camController = game->camController;
    const Vector3 p = transform().Position();
    startPos = {p.x, p.y};
    if (game) windDirection = game->scrollSpeed;
    const float h = camController ? camController->cameraSize.y : 0;
    target = {p.x, -2 * h};
    lootDropped = false;
    positionPicked = false;
}

void Parachute::Update() {
    Component::Update();
    if (!release) return;
    if (GameController::instance) windDirection = GameController::instance->scrollSpeed;
    const Vector2 view = camController ? camController->cameraSize : Vector2{};
    if (!positionPicked) {
        const float x = Random::Range(LowestEntry(view), 1.5f * view.x);
        transform().SetPosition({x, 2 * view.y, 0});
        positionPicked = true;
    }
    const Vector3 p = transform().Position();
    transform().SetPosition(Vector3::MoveTowards({p.x, p.y, 0}, {windDirection * 10, target.y, 0},
                                                 fallingSpeed * Time::DeltaTime()));
    if (lootDropped) FlyBack();
    // Below the view it can no longer be broken; it falls on to its resting depth.
    if (transform().Position().y <= -view.y && boxCollider) boxCollider->SetEnabled(false);
}

// The crate falls on a straight line from (x0, 2H) to (wind x 10, target y). Entering
// too far left, it crosses the pilot's column above the screen, where the pilot cannot
// go without bounds damage: the lowest x0 that brings it over the pilot with the whole
// crate on screen, within the usual entry range [0.5 W, 1.5 W].
float Parachute::LowestEntry(Vector2 view) const {
    const float lowest = 0.5f * view.x, highest = 1.5f * view.x;
    const Player* pilot = GameController::instance ? GameController::instance->GetPlayer() : nullptr;
    if (!pilot) return lowest;
    const float pilotX = pilot->transform().Position().x;
    const float endX = windDirection * 10;
    const float startY = 2 * view.y, ceiling = view.y - size.y / 2;
    if (endX >= pilotX || startY <= target.y) return lowest;
    // The share of the fall done by the pilot's column, at least enough to be under the ceiling.
    const float share = (startY - ceiling) / (startY - target.y);
    const float x0 = (pilotX - share * endX) / (1 - share);
    return std::clamp(x0, lowest, highest);
}

void Parachute::FlyBack() {
    if (myAnim) myAnim->SetTrigger("CrateBroken");
    if (boxCollider) boxCollider->SetEnabled(false);
    const Vector3 p = transform().Position();
    const Vector3 next =
        Vector3::MoveTowards({p.x, p.y, 0}, {windDirection, startPos.y, 0}, upSpeed * Time::DeltaTime());
    transform().SetPosition(next);
    if (next.y == startPos.y) ResetCrate();
}

void Parachute::ResetCrate() {
    if (myAnim) {
        myAnim->ResetTrigger("CrateBroken");
        myAnim->SetTrigger("Reset");
    }
    positionPicked = false;
    release = false;
    lootDropped = false;
    if (boxCollider) boxCollider->SetEnabled(true);
}

void Parachute::OnTriggerEnter(Collider* other) {
    Component::OnTriggerEnter(other);
    const Vector2 view = camController ? camController->cameraSize : Vector2{};
    const Vector3 p = transform().Position();
    const float right = p.x + size.x / 2;
    const bool inView = right <= view.x && right >= -view.x;
    const bool belowTop = p.y - 2 * size.y <= view.y;
    const bool aboveBottom = p.y - size.y >= -view.y;
    // One crate, one item: a begin of this same step can still arrive after the
    // collider went off (the player's body and its loot catcher touch together).
    if (inView && belowTop && aboveBottom && release && !lootDropped) DropLoot();
}

void Parachute::DropLoot() {
    lootDropped = true;
    // Off at once, so the loot born inside the crate does not touch it.
    if (boxCollider) boxCollider->SetEnabled(false);
    if (lootPrefab.empty() || !crate) return;
    const Prefab& loot =
        lootPrefab[static_cast<std::size_t>(Random::Range(0, static_cast<int>(lootPrefab.size())))];
    Instantiate(loot, crate->transform.Position(), 0);
}
