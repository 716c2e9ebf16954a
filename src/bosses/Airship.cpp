/*
 * Flies the boss to its target, then runs its cannon through a delayed routine that puts out one
 * crosshair and passes its rocket state to the animator. Update drives this each frame, with
 * inPosition dividing the flight from the attack. cannonActive and cHair carry the state from one
 * routine to the next until ReturnToFight clears them.
 */
#include "bosses/Airship.h"

#include "bosses/Crosshair.h"
#include "bosses/Speech.h"
#include "game/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "player/Player.h"
#include "progression/StoredKeys.h"

void Airship::Awake() {
    Bosses::Awake();
    inPosition = false;
}

void Airship::ReturnToFight() {
    Bosses::ReturnToFight();
    // The base has stopped the pending routines by now, so none can put out a new crosshair after
    // this one is destroyed.
    if (cHair) Destroy(cHair->gameObject);
    cHair = nullptr;
    inPosition = false;
    cannonActive = false;
    if (myRb) myRb->gravityScale = 0;
}

void Airship::Update() {
    Bosses::Update();
    SetAnimations();
    if ((player && player->IsDead()) || (gameController && gameController->gamePaused)) return;
    Move();
}

void Airship::Move() {
    if (!inPosition) {
        if (!targetPosition) return;
        const Vector3 target = targetPosition->transform.Position();
        const Vector3 next =
            Vector3::MoveTowards(transform().Position(), target, moveSpeed * Time::DeltaTime());
        transform().SetPosition(next);
        // Arrival is an exact compare on x, so it counts on MoveTowards landing on the target and
        // not stepping past it.
        if (next.x != target.x) return;
        canTalk = true;
        inPosition = true;
    }
    // Started each frame after arrival, so TargetPlayer's checks repeat, each of them
    // cannonStartUp seconds late.
    StartRoutine(TargetPlayer());
}

Routine Airship::TargetPlayer() {
    co_await Wait(cannonStartUp);
    // Several of these routines wait at once; cannonActive lets just the first to wake create a
    // crosshair.
    if (!cannonActive && crosshair) {
        GameObject* c = Instantiate(crosshair, {-4, 0, 0}, 0);
        c->SetParent(gameObject, true);
        cHair = c->GetComponent<Crosshair>();
        cannonActive = true;
    }
    if (cHair) {
        if (speech) speech->Talk("Taunt");
        if (bodyAnim) bodyAnim->SetBool("RocketFired", cHair->RocketFired());
    }
}

void Airship::SetAnimations() {
    Bosses::SetAnimations();
    if (!bodyAnim) return;
    bodyAnim->SetBool("CannonActive", cannonActive);
    bodyAnim->SetFloat("Velocity", player ? player->Velocity().y : 0);
}

void Airship::Enrage() {
    if (hasEnraged) return;
    Bosses::Enrage();
    if (cHair) cHair->Enraged();
    hasEnraged = true;
}

void Airship::Death() {
    Bosses::Death();
    BrutalKillAchievement(StoredKeys::BrutalFourthBossKill);
    if (myRb) myRb->gravityScale = 1;
}
