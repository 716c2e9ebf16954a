/*
 * Runs a boss that flies to a point and there alternates between hovering and flapping on two
 * countdowns: flapTimer until the next flap, flapDuration for the flap itself. BossAi turns the
 * timers into the hovering and flapping flags, and Flappy weighs the player down until it refills
 * both timers from their stored originals. Trigger callbacks run beside this, pecking characters
 * and cutting flaps short. Enrage scales the stored originals, so the new rhythm starts at the
 * next refill.
 */
#include "bosses/BigBird.h"

#include "frontend/AudioController.h"
#include "game/CameraController.h"
#include "game/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "progression/StoredKeys.h"

namespace {
// Positions count as equal within a hundred-thousandth, as vectors usually do.
bool Same(Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 0.00001f; }
}  // namespace

void BigBird::Awake() {
    Bosses::Awake();
    flapping = hovering = inRange = isDead = grow = false;
    inTransition = true;
    originalFlapDuration = flapDuration;
    originalFlapTimer = flapTimer;
    downForce = 2.5f;
    const Vector3 scale = transform().LocalScale();
    originalSize = {scale.x, scale.y};
    growth = scale.x;
    maxGrowth = 3;
}

void BigBird::ReturnToFight() {
    Bosses::ReturnToFight();
    flapping = hovering = inRange = grow = false;
    inTransition = true;
    flapTimer = originalFlapTimer;
    flapDuration = originalFlapDuration;
    growth = originalSize.x;
    transform().SetLocalScale({originalSize.x, originalSize.y, transform().LocalScale().z});
}

void BigBird::Update() {
    Bosses::Update();
    SetAnimations();
    const bool playerDead = !player || player->IsDead();
    if (playerDead || (gameController && gameController->gamePaused)) {
        hovering = true;
        flapping = false;
        return;
    }
    BossAi();
    Grow();
}

void BigBird::BossAi() {
    if (isDead) return;
    Move();
    // Replaces the result of the view check in Bosses::Update. It is set before the arrival test
    // below, so immunity ends on the frame after she arrives.
    isImmune = inTransition;
    const bool arrived = startPosition && Same(transform().Position(), startPosition->transform.Position());
    if (arrived) {
        hovering = true;
        inTransition = false;
        canTalk = true;
        flapTimer -= Time::DeltaTime();
    } else if (hovering) {
        flapTimer -= Time::DeltaTime();
    }
    // During a flap Flappy holds flapTimer at 0, so the next countdown takes it below and flapping
    // stays true until the timer is refilled.
    flapping = flapTimer <= 0;
    if (flapping) Flappy();
}

void BigBird::Move() {
    if (!startPosition) return;
    transform().SetPosition(Vector3::MoveTowards(transform().Position(), startPosition->transform.Position(),
                                                 moveSpeed * Time::DeltaTime()));
}

void BigBird::Flappy() {
    flapTimer = 0;
    hovering = false;
    // Set again on each frame of the flap, so an enrage in the middle of one presses harder at
    // once.
    if (player)
        if (auto* body = player->GetComponent<Rigidbody>()) body->gravityScale = downForce;
    if (flapDuration > 0) {
        flapDuration -= Time::DeltaTime();
        return;
    }
    flapping = false;
    RestorePlayerWeight();
    hovering = true;
    flapTimer = originalFlapTimer;
    flapDuration = originalFlapDuration;
}

void BigBird::RestorePlayerWeight() {
    if (!player) return;
    if (auto* controls = player->GetComponent<PlayerController>()) controls->PlayerForce(1, downForce);
}

// Leaving play mid-flap (a reload, the end of a run) must not leave the player heavy.
void BigBird::OnDisable() {
    Bosses::OnDisable();
    if (flapping) RestorePlayerWeight();
}

void BigBird::OnTriggerEnter(Collider* other) {
    Bosses::OnTriggerEnter(other);
    if (!other) return;
    if (other->GetComponent<Character>()) {
        inRange = true;
    } else if (gameObject->ActiveInHierarchy()) {
        StartRoutine(Interrupt());
    }
}

void BigBird::OnTriggerStay(Collider* other) {
    Bosses::OnTriggerStay(other);
    if (other && other->GetComponent<Character>()) Peck();
}

void BigBird::OnTriggerExit(Collider* other) {
    Bosses::OnTriggerExit(other);
    inRange = false;
}

Routine BigBird::Interrupt() {
    // Zero makes Flappy finish on its next call. If she is hovering, a flap that begins within the
    // next second ends at once too.
    flapDuration = 0;
    co_await Wait(1);
    flapDuration = originalFlapDuration;
}

void BigBird::Peck() {
    if (!inRange) return;
    // The cooldown runs down only while a character stays in contact, on physics steps, hence
    // FixedDeltaTime. It starts at 0, so the first touch pecks at once.
    if (dmgTimer > 0) {
        dmgTimer -= Time::FixedDeltaTime();
        return;
    }
    if (myAnim) myAnim->SetTrigger("Peck");
    if (player) player->TakeDamage(PeckDamage());
    if (camController) camController->Shake(0);
    dmgTimer = 0.5f;
}

float BigBird::PeckDamage() {
    if (audio) audio->PlayAudioSFX("CrowAttack");
    return HitDamage();
}

void BigBird::AudioFlap() {
    if (audio) audio->PlayAudioSFX("Flap");
}

void BigBird::Grow() {
    if (!grow) return;
    if (growth >= maxGrowth) {
        transform().SetLocalScale({maxGrowth, maxGrowth, 0});
        grow = false;
        return;
    }
    // At 0.1 a second, growing from a scale of 1 to 3 takes about 20 seconds.
    growth += 0.1f * Time::DeltaTime();
    transform().SetLocalScale({growth, growth, 0});
}

void BigBird::Enrage() {
    if (hasEnraged) return;
    // The base must run before hasEnraged is set, since it returns early once the flag is true.
    Bosses::Enrage();
    grow = true;
    downForce = 3.25f;
    hasEnraged = true;
    // With originals of 2 and 6 seconds, flaps become 3 seconds long and so do hovers.
    originalFlapDuration *= 1.5f;
    originalFlapTimer *= 0.5f;
}

void BigBird::SetAnimations() {
    Bosses::SetAnimations();
    if (myAnim) {
        myAnim->SetBool("Hovering", hovering);
        myAnim->SetBool("Flapping", flapping);
    }
    if (isDead) return;
    for (std::size_t i = 0; i < windEffect.size(); ++i)
        if (Animator* anim = WindAnimator(i)) anim->SetBool("Windy", flapping);
}

Animator* BigBird::WindAnimator(std::size_t i) {
    GameObject* wind = windEffect[i].Get();
    if (!wind) return nullptr;
    // Keeps the cache as long as windEffect, so index i is valid in both. A cached animator is
    // looked up again when it is gone or belongs to another object.
    if (windAnims.size() < windEffect.size()) windAnims.resize(windEffect.size());
    Animator* anim = windAnims[i].Get();
    if (!anim || anim->IsDestroyed() || anim->gameObject != wind) {
        windAnims[i] = wind->GetComponent<Animator>();
        anim = windAnims[i].Get();
    }
    return anim;
}

void BigBird::Death() {
    Bosses::Death();
    BrutalKillAchievement(StoredKeys::BrutalFirstBossKill);
    hovering = flapping = inTransition = false;
    isDead = true;
    // flapping is already false here, so OnDisable leaves the player alone and the call below
    // restores the weight.
    gameObject->SetActive(false);
    for (const Ref<GameObject>& wind : windEffect)
        if (wind) wind->SetActive(false);
    RestorePlayerWeight();
    const Vector3 at = transform().Position();
    if (deathPrefab) Instantiate(deathPrefab, {at.x - 4, at.y, 0}, 0);
}
