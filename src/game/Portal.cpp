/*
 * ResetPortal opens the portal and Update closes it once 60 seconds of frame time have run out,
 * copying the flag to the animator each frame.
 */
#include "game/Portal.h"

#include "platform/anim/Animator.h"
#include "platform/core/Time.h"

void Portal::Awake() {
    Component::Awake();
    anim = GetComponent<Animator>();
    portalOpeningTime = 60;
}

void Portal::Update() {
    Component::Update();
    if (anim) anim->SetBool("OpenPortal", portalOpen);
    if (portalOpeningTime <= 0) {
        portalOpen = false;
        portalOpeningTime = 0;
    } else {
        portalOpeningTime -= Time::DeltaTime();
    }
}

void Portal::ResetPortal() {
    portalOpen = true;
    portalOpeningTime = 60;
}
