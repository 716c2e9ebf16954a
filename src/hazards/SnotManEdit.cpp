/*
 * Runs on flags that the trigger callbacks set and Update acts on. Contact with the player sets
 * latched; Update then bites on a countdown, pins the object to the player's back and looks for a
 * dive or ghost mode, while other contacts use up hits. LetGo ends the latch and sets
 * recentlyReleased, which keeps the collider off until ResetSnotMan prepares the object for its
 * next use.
 */
#include "hazards/SnotManEdit.h"

#include "game/CameraController.h"
#include "game/GameController.h"
#include "game/GameSettings.h"
#include "hazards/FloatingMines.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/GhostMode.h"
#include "player/Player.h"
#include "player/PlayerController.h"

void SnotManEdit::Awake() {
    Component::Awake();
    myCol = GetComponentInChildren<Collider>(true);
    myAnim = GetComponentInChildren<Animator>(true);
    myRb = GetComponent<Rigidbody>();
    velocityDrop = -18;
    hits = maxHits;
}

void SnotManEdit::Start() {
    Component::Start();
    GameController* game = GameController::instance;
    if (game) {
        player = game->player;
        camController = game->camController;
    }
    if (player) {
        ghostMode = player->GetComponent<GhostMode>();
        const Vector3 p = player->transform().Position();
        playerPosition = {p.x, p.y};
    }
    // Compared directly with world x in Update: a screen width of 20 gives a reach up to x = 16.
    if (camController) distance = camController->ScreenWidth() / 1.25f;
    if (player) damage = player->maxHealth / 10;
}

void SnotManEdit::ResetSnotMan() {
    if (myCol) myCol->SetEnabled(true);
    fade = false;
    latched = false;
    recentlyReleased = false;
    hit = false;
    hits = maxHits;
}

float SnotManEdit::Damage() const {
    return damage * (GameSettings::instance ? GameSettings::instance->damageMultiplyer : 1.0f);
}

void SnotManEdit::Update() {
    Component::Update();
    if (myAnim) {
        myAnim->SetBool("Latch", latched);
        myAnim->SetBool("Fading", fade);
    }
    if (GameController::instance && GameController::instance->sceneComplete) return;

    const float x = transform().Position().x;
    inRange = x <= distance && x > playerPosition.x;
    fade = inRange || hit || recentlyReleased;
    // The collider must be on exactly when not fading, so it is written only when the two
    // disagree.
    if (myCol && myCol->Enabled() == fade) myCol->SetEnabled(!fade);

    if (!latched || !player) return;
    if (biteBreak <= 0) {
        player->TakeDamage(Damage());
        biteBreak = 1.5f;
    } else {
        biteBreak -= Time::DeltaTime();
    }
    auto* flight = player->GetComponent<PlayerController>();
    if (flight) flight->PlayerForce(0, 1.5f);
    // Half a unit behind the player keeps inRange false, so fading does not switch off the
    // collider that has to count the hits.
    transform().SetPosition({playerPosition.x - 0.5f, player->transform().Position().y, 0});
    const auto* body = player->GetComponent<Rigidbody>();
    playerVelocity = body ? body->Velocity().y : 0;
    // With the limit at -18, a fall at -20 shakes it off and one at -15 does not.
    if (playerVelocity < velocityDrop || (ghostMode && ghostMode->ghostModeOn)) {
        LetGo();
        if (flight) flight->PlayerForce(1, 0);
    }
}

void SnotManEdit::OnTriggerEnter(Collider* col) {
    Component::OnTriggerEnter(col);
    if (!col || col->CompareTag("Spell")) return;
    if (col->GetComponentInParent<Player>()) {
        // Once released it can touch the player again without latching. Returning here also keeps
        // the player's own contacts from using up hits.
        if (!recentlyReleased) latched = true;
        return;
    }
    if (latched) {
        hits -= 1;
        // A mine going off on its back hurts the player too.
        if (auto* mine = col->GetComponentInParent<FloatingMines>())
            if (player) player->TakeDamage(mine->GetDamage() / 4);
        if (hits <= 0) LetGo();
    } else if (transform().Position().x < playerPosition.x) {
        // Knocked while still behind the player and not latched: it fades from the next Update and
        // can no longer latch.
        hit = true;
    }
}

void SnotManEdit::OnTriggerExit(Collider* col) {
    Component::OnTriggerExit(col);
    // While it clings, things that knock it and pass on do not free it, or the third
    // hit could never come.
    if (!latched) recentlyReleased = true;
}

void SnotManEdit::LetGo() {
    latched = false;
    // Its contact with the player ends as it slides off; counting it released now keeps
    // the player's other colliders (the loot catcher inside) from hooking it on the way.
    recentlyReleased = true;
}
