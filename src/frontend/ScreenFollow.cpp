/*
 * Projects the target's world position to the screen, converts it to canvas units and moves this
 * widget there. A missing target, an inactive one or no main camera ends the step early, which
 * leaves the last position standing.
 */
#include "frontend/ScreenFollow.h"

#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

void ScreenFollow::Update() {
    Component::Update();
    if (!target || !target->ActiveInHierarchy()) return;
    Camera* cam = Camera::Main();
    if (!cam) return;
    const Vector3 screen = cam->WorldToScreenPoint(target->transform.Position());
    Vector2 at{screen.x, screen.y};
    if (canvas) {
        at = canvas->ScreenToCanvas(at);
        // Kept whole on screen: a speaker near an edge gets its bubble pushed inwards.
        if (const auto* rect = GetComponent<RectTransform>()) {
            const Vector2 room = canvas->Size();
            // Where the anchors put the pivot before any offset; the clamp needs the real place on
            // the canvas, so this is added first and taken off again.
            const Vector2 base{rect->anchorMin.x * room.x + rect->anchoredPosition.x,
                               rect->anchorMin.y * room.y + rect->anchoredPosition.y};
            const Vector2 size = rect->sizeDelta;
            const float minX = rect->pivot.x * size.x, maxX = room.x - (1 - rect->pivot.x) * size.x;
            const float minY = rect->pivot.y * size.y, maxY = room.y - (1 - rect->pivot.y) * size.y;
            // With a width of 200, a centred pivot and a canvas of 800, the pivot stays within 100
            // to 700. A widget wider than the canvas has no valid range and is not clamped.
            if (minX <= maxX) at.x = Mathf::Clamp(at.x + base.x, minX, maxX) - base.x;
            if (minY <= maxY) at.y = Mathf::Clamp(at.y + base.y, minY, maxY) - base.y;
        }
    }
    transform().SetLocalPosition({at.x, at.y, 0});
}
