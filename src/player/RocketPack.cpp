/*
 * Each frame the pack passes the body's vertical direction to the flame animators, or a fixed
 * value until the game reports the player ready. Thruster damage is kept in
 * PlayerController::upForce, which Start must have found first.
 */
#include "player/RocketPack.h"

#include "game/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "player/Player.h"
#include "player/PlayerController.h"

void RocketPack::Start() {
    Component::Start();
    playerController = GetComponentInParent<PlayerController>();
    player = GetComponentInParent<Player>();
    body = GetComponentInParent<Rigidbody>();
    controlsActive = true;
}

// From an upForce of 10, two hits of 6 give 4 and then -2, which is held at 0 and switches the
// controls off.
void RocketPack::DamageThusters(float amount) {
    if (!playerController) return;
    playerController->upForce -= amount;
    if (playerController->upForce <= 0) {
        playerController->upForce = 0;
        controlsActive = false;
    }
}

Animator* RocketPack::Flame(std::size_t i) const {
    return i < thrusters.size() && thrusters[i] ? thrusters[i]->GetComponentInChildren<Animator>() : nullptr;
}

void RocketPack::Update() {
    Component::Update();
    // Normalizing keeps the value between -1 and 1: a velocity of (3, 4) gives 0.8.
    const float v = body ? body->Velocity().Normalized().y : 0;
    const GameController* game = GameController::instance;
    if (game && game->playerReady) {
        for (std::size_t i = 0; i < 2; ++i)
            if (Animator* a = Flame(i)) a->SetFloat("Velocity", v);
    } else {
        for (std::size_t i = 0; i < thrusters.size(); ++i)
            if (Animator* a = Flame(i)) a->SetFloat("Velocity", 5);
    }
    if (player && player->isDead)
        for (std::size_t i = 0; i < thrusters.size(); ++i)
            if (Animator* a = Flame(i)) a->SetTrigger("ThrustersOff");
}
