/*
 * Move flies the boss between target, left of the view, and returnTar, the x it had at Start, with
 * canReturn telling which leg it is on. It does so only while targetAcquired is set; at the end of
 * a round trip Relock clears that, waits, and then clears playerLock and canReturn so the next
 * charge can begin. Damage runs apart from this, in the physics callbacks, paced by dmgTimer and
 * the step count.
 */
#include "bosses/CorkScrew.h"

#include "bosses/Arrow.h"
#include "bosses/Speech.h"
#include "frontend/AudioController.h"
#include "game/CameraController.h"
#include "game/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "progression/StoredKeys.h"

void CorkScrew::Awake() {
    Bosses::Awake();
    arrow = GetComponent<Arrow>();
    inRange = false;
}

void CorkScrew::Start() {
    Bosses::Start();
    returnTar = transform().Position().x;
    originalMoveSpeed = moveSpeed;
}

void CorkScrew::ReturnToFight() {
    Bosses::ReturnToFight();
    canReturn = inRange = playerLock = false;
    moveSpeed = originalMoveSpeed;
    // Undoes what Death did to the body, which would otherwise keep falling and turning in the new
    // fight.
    if (myRb) {
        myRb->bodyType = RigidbodyType::Kinematic;
        myRb->gravityScale = 0;
        myRb->constraints = RigidbodyConstraints::FreezeRotation;
    }
}

void CorkScrew::Update() {
    Bosses::Update();
    SetAnimations();
    if (isDead || (gameController && gameController->gamePaused)) return;
    const float w = camController ? camController->cameraSize.x : 0;
    target = -1.5f * w;
    Move();
}

void CorkScrew::Move() {
    Bosses::Move();
    if (!targetAcquired) {
        moveSpeed = 100;
        return;
    }
    moveSpeed = originalMoveSpeed;
    const float w = camController ? camController->cameraSize.x : 0;
    const float x = transform().Position().x;
    canTalk = x > -w && x < w && !canReturn;
    if (!playerLock) {
        playerLock = true;
        followPlayer = false;
    }
    const float step = moveSpeed * Time::DeltaTime();
    if (!canReturn) {
        const Vector3 at = transform().Position();
        // MoveTowards stops exactly on its target, which is what lets the != and == tests below
        // work: from -11.98 with a target of -12 and a step of 0.04 it gives -12, not -12.02.
        const float nx = Mathf::MoveTowards(at.x, target, step);
        transform().SetPosition({nx, at.y, at.z});
        if (nx != target) {
            ShowArrow();
            return;
        }
        // No return here: the frame that reaches the target also takes the first step back.
        canReturn = true;
    }
    const Vector3 at = transform().Position();
    const float nx = Mathf::MoveTowards(at.x, returnTar, step);
    transform().SetPosition({nx, at.y, at.z});
    if (nx == returnTar) StartRoutine(Relock());
    ShowArrow();
}

Routine CorkScrew::Relock() {
    // canReturn stays set through the wait, so TakesBolts keeps answering VulnerablePart until it
    // ends.
    targetAcquired = false;
    followPlayer = true;
    co_await Wait(seekTime);
    playerLock = false;
    canReturn = false;
}

void CorkScrew::ShowArrow() {
    if (arrow) arrow->ShowArrow(followPlayer && isImmune);
}

void CorkScrew::OnTriggerEnter(Collider* other) {
    Bosses::OnTriggerEnter(other);
    inRange = true;
}

void CorkScrew::OnTriggerStay(Collider* other) {
    Bosses::OnTriggerStay(other);
    if (other && other->GetComponent<Character>()) TakeCorkSrewDamage(other);
}

void CorkScrew::OnTriggerExit(Collider* other) {
    Bosses::OnTriggerExit(other);
    dmgTimer = 0;
    inRange = false;
}

void CorkScrew::FixedUpdate() {
    Bosses::FixedUpdate();
    ++step;
}

void CorkScrew::TakeCorkSrewDamage(Collider* col) {
    if (!inRange || step == lastStep) return;
    lastStep = step;
    // The first touch finds the timer at 0 and hurts at once. Then 0.5 s must drain, about 25
    // physics steps of 0.02 s, before the next hit.
    if (dmgTimer > 0) {
        dmgTimer -= Time::FixedDeltaTime();
        return;
    }
    if (auto* character = col->GetComponent<Character>()) character->TakeDamage(CorkScrewDamage());
    dmgTimer = 0.5f;
}

float CorkScrew::CorkScrewDamage() {
    if (speech) speech->Talk("Taunt");
    return HitDamage();
}

void CorkScrew::Flap() {
    if (audio) audio->PlayAudioSFX("CorkscrewFlap");
}

void CorkScrew::Enrage() {
    if (hasEnraged) return;
    Bosses::Enrage();
    // While charging, Move copies originalMoveSpeed into moveSpeed every frame, so a bonus put on
    // moveSpeed would be lost.
    originalMoveSpeed *= enrageBonus;
    hasEnraged = true;
}

void CorkScrew::SetAnimations() {
    Bosses::SetAnimations();
    if (myAnim) myAnim->SetBool("CanReturn", canReturn);
}

void CorkScrew::Death() {
    Bosses::Death();
    BrutalKillAchievement(StoredKeys::BrutalSecondBossKill);
    if (myRb) {
        myRb->constraints = RigidbodyConstraints::None;
        myRb->bodyType = RigidbodyType::Dynamic;
        myRb->gravityScale = 1;
    }
}
