/*
 * Draws a piece of loot to the catcher and delivers it on contact. IsFollowing counts down to the
 * start of the pull, Update moves the loot one smoothed step per frame, and OnTriggerEnter either
 * unlocks a rare ability or passes the item to the Inventory. The object is destroyed after either
 * delivery.
 */
#include "player/LootMotor.h"

#include <algorithm>

#include "frontend/GameUI.h"
#include "game/GameController.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/Prefs.h"
#include "player/Inventory.h"
#include "player/Item.h"
#include "player/Player.h"
#include "player/Traits.h"
#include "progression/StoredKeys.h"

void LootMotor::Start() {
    Component::Start();
    gameController = GameController::instance;
    player = GameObject::FindWithTag("LootCatcher");
    if (!sRend) sRend = GetComponent<SpriteRenderer>();
    if (item) {
        if (sRend) sRend->sprite = item->itemIcon;
        itemName = item->itemName;
    }
}

void LootMotor::IsFollowing() {
    // Each call takes one off, and the call that reaches 0 starts the pull: a pulse of 2 needs two
    // calls.
    pulse -= 1;
    if (pulse <= 0) {
        pulse = 0;
        isFollowing = true;
    }
}

void LootMotor::Update() {
    Component::Update();
    if (!isFollowing || !player) return;
    // One step of critically damped spring smoothing towards the catcher, in the plane.
    const float dt = Time::DeltaTime();
    if (dt <= 0) return;
    const Vector3 here = transform().Position();
    const Vector2 current{here.x, here.y};
    const Vector3 catcher = player->transform.Position();
    const Vector2 goal{catcher.x, catcher.y};
    // Because smoothTime scales with dt, k comes to 2 / modifier at any frame rate, until the
    // floor of 0.0001 applies. A modifier of 10 gives k = 0.2 and e of about 0.819, so loot at
    // rest covers some 1.7% of the gap in its first step.
    const float smoothTime = std::max(0.0001f, modifier * dt);
    const float omega = 2 / smoothTime;
    const float k = omega * dt;
    const float e = 1 / (1 + k + 0.48f * k * k + 0.235f * k * k * k);
    const Vector2 c = current - goal;
    const Vector2 t = (velocity + c * omega) * dt;
    velocity = (velocity - t * omega) * e;
    Vector2 next = goal + (c + t) * e;
    const Vector2 ahead = goal - current, past = next - goal;
    // A positive dot product means the step went past the goal; the loot is then set on it with no
    // speed left, so it does not swing back.
    if (ahead.x * past.x + ahead.y * past.y > 0) {
        next = goal;
        velocity = {0, 0};
    }
    transform().SetPosition({next.x, next.y, here.z});
}

void LootMotor::OnTriggerEnter(Collider* other) {
    Component::OnTriggerEnter(other);
    // Abilities are settled before the catcher's tag is looked at, and the returns keep them out
    // of the potion slots.
    if (nonInventoryItem) {
        if (itemName == "ParachuteAbility") {
            Unlock(StoredKeys::RareLootParachute, "Airdrop Unlocked!");
            return;
        }
        if (itemName == "CallFlockAbility") {
            Unlock(StoredKeys::RareLootFlock, "Call Flock Unlocked!");
            return;
        }
    }
    if (other && other->CompareTag("LootCatcher")) {
        if (Inventory::instance && item) Inventory::instance->Loot(*item);
        Destroy(gameObject);
    }
}

void LootMotor::Unlock(const char* key, const char* message) {
    Player* owner = gameController ? gameController->player.Get() : nullptr;
    Traits* traits = owner ? owner->GetComponent<Traits>() : nullptr;
    const bool owned = traits ? traits->CheckAbility(key) : Prefs::GetInt(key, 0) != 0;
    // An ability already owned brings no message and no new write, but the loot is removed all the
    // same.
    if (!owned) {
        Prefs::SetInt(key, 1);
        if (gameController) {
            gameController->achievementUnlocked = true;
            if (gameController->ui) gameController->ui->ShowMessage(message);
        }
    }
    Destroy(gameObject);
}
