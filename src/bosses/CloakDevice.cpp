/*
 * Update drives a fade cycle with two flags: while isCloaking is set it starts Cloak, and once
 * that is clear and cloaked is set it starts UnCloak. Each routine moves alphaValue one step or,
 * with the fade done, sleeps and then flips isCloaking, which hands over to the other. During the
 * visible rest both flags are clear, so nothing is started.
 */
#include "bosses/CloakDevice.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Character.h"

void CloakDevice::Awake() {
    Component::Awake();
    cloaked = false;
    enabled = false;
    isCloaking = true;
}

void CloakDevice::Start() {
    Component::Start();
    CollectSprites();
    character = GetComponent<Character>();
}

void CloakDevice::CollectSprites() {
    sprites.clear();
    gameObject->GetComponentsInChildren(sprites, true);
    // One alphaValue drives the whole list, so the last sprite's alpha stands for all of them.
    if (!sprites.empty()) alphaValue = sprites.back()->color.a;
}

void CloakDevice::Update() {
    Component::Update();
    // A paused frame moves no fade, so it must not start one either (nor say "Cloaking" again).
    if (enabled && Time::DeltaTime() > 0) CloakingDevice();
}

void CloakDevice::CloakingDevice() {
    if (isCloaking)
        StartRoutine(Cloak());
    else if (cloaked)
        StartRoutine(UnCloak());
}

void CloakDevice::SetAlpha() {
    for (SpriteRenderer* s : sprites) s->color = {1, 1, 1, alphaValue};
}

Routine CloakDevice::Cloak() {
    SetAlpha();
    // The exact test holds because UnCloak clamps to 1; the first step then leaves 1, so the text
    // shows once per fade.
    if (alphaValue == 1 && character) character->ShowFloatingText("Cloaking", 0, 1, Color::Yellow(), 18, 1);
    if (alphaValue > 0) {
        alphaValue -= Time::DeltaTime() / cloakingTime;
        if (alphaValue <= 0) {
            alphaValue = 0;
            cloakDuration = static_cast<float>(Random::Range(5, 9));
        }
        co_return;
    }
    cloaked = true;
    // Routines keep starting every frame of the invisible spell; the first one holds the wait.
    if (waiting) co_return;
    waiting = true;
    // The length is settled when the wait begins: 6 s becomes 9 if already enraged, and enraging
    // later leaves this wait alone.
    co_await Wait(enraged ? cloakDuration * 1.5f : cloakDuration);
    waiting = false;
    isCloaking = false;
}

Routine CloakDevice::UnCloak() {
    SetAlpha();
    if (alphaValue < 1) {
        alphaValue += Time::DeltaTime() / cloakingTime;
        if (alphaValue > 1) alphaValue = 1;
        co_return;
    }
    cloaked = false;
    if (waiting) co_return;
    waiting = true;
    co_await Wait(enraged ? visibleDuration / 1.5f : visibleDuration);
    waiting = false;
    isCloaking = true;
}

void CloakDevice::ResetCloak() {
    // Sleeping waits must go first, or one could wake after the reset and flip isCloaking in the
    // new fight.
    StopAllRoutines();
    enabled = false;
    enraged = false;
    isCloaking = true;
    cloaked = false;
    waiting = false;
    cloakDuration = 6;
    alphaValue = 1;
    SetAlpha();
}
