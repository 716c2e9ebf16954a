/*
 * Gives subclasses the measures for placing a point: the view of a parent camera and the box of
 * its own collider. Awake must run first, and a missing source yields a default Vector2.
 */
#include "bosses/TargetPoints.h"

#include "game/CameraController.h"
#include "platform/physics/Collider.h"

void TargetPoints::Awake() {
    Component::Awake();
    camController = GetComponentInParent<CameraController>();
    col = GetComponent<Collider>();
}

void TargetPoints::SetTargetPoint(float px, float py) { transform().SetPosition({px, py, 0}); }

Vector2 TargetPoints::View() const { return camController ? camController->cameraSize : Vector2{}; }

Vector2 TargetPoints::OwnSize() const {
    if (!col) return {};
    return col->Bounds().size;
}
