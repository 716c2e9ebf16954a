/*
 * Update has two modes: with a target and a loaded gun the boss taunts and fires; while reloading
 * or without a target it runs BossAi, which moves it and acts on the phase. A new phase therefore
 * shows its colour or starts the cloak only once the shooting pauses. Hazards and rage reach the
 * gun through its flags, rage reaches the cloak the same way, and ReturnToFight resets both
 * devices.
 */
#include "bosses/PropellerMan.h"

#include <string>

#include "bosses/CloakDevice.h"
#include "bosses/Gun.h"
#include "bosses/Speech.h"
#include "game/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player.h"
#include "progression/StoredKeys.h"

void PropellerMan::Start() {
    Bosses::Start();
    weapon = GetComponent<Gun>();
    cloakingDevice = GetComponent<CloakDevice>();
    targetAcquired = false;
}

void PropellerMan::Update() {
    Bosses::Update();
    // Comes before the early return, so the animator still learns that the player has died.
    SetAnimations();
    if ((player && player->IsDead()) || isDead || (gameController && gameController->gamePaused)) return;
    if (targetAcquired) canTalk = true;
    if ((weapon && weapon->IsReloading()) || !targetAcquired) {
        BossAi();
    } else {
        if (speech) speech->Talk("Taunt");
        if (weapon) weapon->Fire();
    }
}

void PropellerMan::ReturnToFight() {
    Bosses::ReturnToFight();
    if (weapon) weapon->ResetGun();
    if (cloakingDevice) cloakingDevice->ResetCloak();
    for (SpriteRenderer* s : face) s->color = Color::White();
    if (myRb) myRb->gravityScale = 0;
    phaseLogged = 0;
}

void PropellerMan::BossAi() {
    Move();
    if (phase > 0) Specials();
    if (phase != phaseLogged && phase >= 1 && phase <= 3) {
        phaseLogged = phase;
        Log::Debug(phase == 1 ? "Entering phase 1 Should be cloaking now if Hard or brutal"
                              : "Entering phase " + std::to_string(phase));
    }
    switch (phase) {
        case 0:
            break;
        case 1:
            Anger(0);
            break;
        case 2:
            Anger(1);
            break;
        case 3:
            Anger(2);
            break;
        default:
            Log::Write("Error, no more phases");
            break;
    }
}

void PropellerMan::Specials() {
    Bosses::Specials();
    // Reached on each BossAi frame from phase 1 on; Enabled only sets a flag, so repeats change
    // nothing.
    if (specialsEnabled && cloakingDevice) cloakingDevice->Enabled();
}

void PropellerMan::Anger(int val) {
    // Once specials are on, the cloak writes sprite colours itself, and a tint here would disturb
    // its fade. A phase without a colour in anger is skipped: phase 3 asks for index 2 and so
    // needs three entries.
    if (specialsEnabled || val < 0 || static_cast<std::size_t>(val) >= anger.size()) return;
    for (SpriteRenderer* s : face) s->color = anger[static_cast<std::size_t>(val)];
}

void PropellerMan::OnTriggerEnter(Collider* other) {
    Bosses::OnTriggerEnter(other);
    if (other && other->CompareTag("Hazard") && !isDead) StartRoutine(Interrupt());
}

Routine PropellerMan::Interrupt() {
    // For a second, the next Fire turns into a reload, however many shots are left.
    if (weapon) weapon->interrupted = true;
    co_await Wait(1);
    if (weapon) weapon->interrupted = false;
}

void PropellerMan::Enrage() {
    if (hasEnraged) return;
    Bosses::Enrage();
    if (weapon) weapon->Enraged();
    if (cloakingDevice) cloakingDevice->Enraged();
    hasEnraged = true;
}

void PropellerMan::SetAnimations() {
    Bosses::SetAnimations();
    if (!myAnim) return;
    myAnim->SetBool("PlayerDead", player && player->IsDead());
    myAnim->SetBool("IsReloading", weapon && weapon->IsReloading());
    myAnim->SetBool("TargetAcquired", targetAcquired);
}

void PropellerMan::Death() {
    Bosses::Death();
    BrutalKillAchievement(StoredKeys::BrutalThirdBossKill);
    if (propeller) propeller->SetTrigger("IsBroken");
    // With gravity on, the body can drop; ReturnToFight sets it to 0 again.
    if (myRb) myRb->gravityScale = 1;
}
