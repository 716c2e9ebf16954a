/*
 * Measures the view in Awake, so the size is ready when the object pool reads it in its Start, and
 * turns a shake strength into an animator trigger. Without a main camera the size stays zero.
 */
#include "game/CameraController.h"

#include "game/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

void CameraController::Awake() {
    Component::Awake();
    camAnim = GetComponent<Animator>();
    // Screen pixels run down from the top-left, so the top-right corner is (width, 0).
    if (Camera* cam = Camera::Main()) {
        const Vector3 corner = cam->ScreenToWorldPoint({static_cast<float>(Screen::Width()), 0, 0});
        cameraSize = {corner.x, corner.y};
    }
}

void CameraController::Shake(int val) {
    // Once the run has ended, shakes are dropped.
    if (GameController::instance && GameController::instance->sceneComplete) return;
    // Range leaves out its upper bound, so r is 0 or 1; only strength 1 uses it, to pick the
    // direction.
    const int r = Random::Range(0, 2);
    const char* trigger = nullptr;
    switch (val) {
        case 0:
            trigger = "MinorShake";
            break;
        case 1:
            trigger = r == 1 ? "VerticalShake" : "HorizontalShake";
            break;
        case 2:
            trigger = "CriticalShake";
            break;
        default:
            Log::Write("Error in CameraController");
            return;
    }
    if (camAnim) camAnim->SetTrigger(trigger);
}
