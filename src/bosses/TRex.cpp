/*
 * Each unpaused frame first moves the beast, then counts down to its bite. Move brings it to the
 * start position and from then on hands over to VerticalMovement, while Attack starts Bite when
 * the timer runs out. isAttacking links the parts: Bite raises it, the animator shows it, and the
 * trigger handler reads it to decide who gets hurt.
 */
#include "bosses/TRex.h"

#include "game/CameraController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "player/Player.h"

void TRex::ReturnToFight() {
    Bosses::ReturnToFight();
    // The walk-in starts over, and the bobbing after it begins with a rise.
    isAttacking = inPosition = upPhase = false;
    timeBetweenAttack = 3;
}

void TRex::Update() {
    Bosses::Update();
    SetAnimations();
    // Its steps are per frame: a paused frame (no game time) must not carry it on.
    if (Time::DeltaTime() <= 0) return;
    Move();
    Attack();
}

void TRex::Move() {
    if (!inPosition) {
        if (!startPosition) return;
        const Vector3 goal = startPosition->transform.Position();
        transform().SetPosition(Vector3::MoveTowards(transform().Position(), goal, moveSpeed));
        // The exact comparison relies on MoveTowards landing on the goal itself. Height isn't
        // compared, as VerticalMovement sets it from here on.
        if (transform().Position().x == goal.x)
            inPosition = true;
        else
            return;
    }
    VerticalMovement(inPosition);
}

// upPhase means the upper height has been reached, so while it is set the goal is downStep. From 0
// with upStep 2 and moveSpeed 0.5, the fourth step reaches 2, stomps and turns back.
void TRex::VerticalMovement(bool /*inPos*/) {
    const Vector3 at = transform().Position();
    const float goal = upPhase ? downStep : upStep;
    const Vector3 next = Vector3::MoveTowards(at, {at.x, goal, at.z}, moveSpeed);
    transform().SetPosition(next);
    if (upPhase && next.y == downStep) {
        upPhase = false;
    } else if (!upPhase && next.y == upStep) {
        Stomp();
        upPhase = true;
    }
}

void TRex::Stomp() {
    if (camController) camController->Shake(1);
}

void TRex::Attack() {
    if (timeBetweenAttack > 0) {
        timeBetweenAttack -= Time::DeltaTime();
        return;
    }
    timeBetweenAttack = 0;
    StartRoutine(Bite());
}

Routine TRex::Bite() {
    isAttacking = true;
    co_await Wait(0.1f);
    isAttacking = false;
    timeBetweenAttack = 3;
}

void TRex::SetAnimations() {
    Bosses::SetAnimations();
    if (myAnim) myAnim->SetBool("Attack", isAttacking);
}

void TRex::OnTriggerEnter(Collider* other) {
    Bosses::OnTriggerEnter(other);
    if (!other) return;
    Player* target = other->GetComponent<Player>();
    if (!target) return;
    if (isAttacking)
        target->TakeDamage(BiteDamage());
    else
        TakeDamage(10);
}
