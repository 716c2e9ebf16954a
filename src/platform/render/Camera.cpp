/*
 * Keeps a list of enabled cameras, from which Main picks, and converts between world units and
 * viewport pixels. Both conversions share PixelsPerUnit and the camera's position, so they undo
 * each other while neither changes.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/render/Screen.h"

namespace {
// Cameras that are active and enabled, in the order they became so.
PoolVector<Camera*>& ActiveCameras() {
    static PoolVector<Camera*> cameras;
    return cameras;
}

void Forget(Camera* camera) {
    auto& list = ActiveCameras();
    list.erase(std::remove(list.begin(), list.end(), camera), list.end());
}
}  // namespace

// Leaves no dangling pointer in the list, even if OnDisable did not run first.
Camera::~Camera() { Forget(this); }

void Camera::OnEnable() {
    Component::OnEnable();
    // Prevents a double entry and puts a re-enabled camera last.
    Forget(this);
    ActiveCameras().push_back(this);
}

void Camera::OnDisable() {
    Component::OnDisable();
    Forget(this);
}

Camera* Camera::Main() {
    for (Camera* c : ActiveCameras())
        if (c->IsActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

float Camera::HalfWidth() const {
    return orthographicSize * static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

float Camera::PixelsPerUnit() const {
    // The fallback of 1 keeps ScreenToWorldPoint from dividing by zero.
    return orthographicSize > 0 ? static_cast<float>(Screen::Height()) / (2 * orthographicSize) : 1;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 centre = transform().Position();
    const float ppu = PixelsPerUnit();
    // At 1280 by 720 and size 5 a unit is 72 pixels, so a point one right of and one above the
    // centre lands at (712, 288).
    return {static_cast<float>(Screen::Width()) * 0.5f + (world.x - centre.x) * ppu,
            static_cast<float>(Screen::Height()) * 0.5f - (world.y - centre.y) * ppu, world.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 centre = transform().Position();
    const float ppu = PixelsPerUnit();
    return {centre.x + (screen.x - static_cast<float>(Screen::Width()) * 0.5f) / ppu,
            centre.y - (screen.y - static_cast<float>(Screen::Height()) * 0.5f) / ppu, screen.z};
}
