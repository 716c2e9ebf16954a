#include "frontend/ScreenFollow.h"

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

void ScreenFollow::Update() {
    Component::Update();
    if (!target || !target->ActiveInHierarchy()) return;
    Camera* cam = Camera::Main();
    if (!cam) return;
    const Vector3 screen = cam->WorldToScreenPoint(target->transform.Position());
    Vector2 at{screen.x, screen.y};
    if (canvas) at = canvas->ScreenToCanvas(at);
    transform().SetLocalPosition({at.x, at.y, 0});
}
