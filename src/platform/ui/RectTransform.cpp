/*
 * Turns anchors, pivot, offset and size into a rectangle by walking up the object's parents.
 * CanvasRectOf recurses to the nearest canvas and then, on the way back down, lets RectIn place
 * each level inside its parent's result. Nothing is cached, so a changed field shows in the next
 * query.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/ui/Canvas.h"

RectTransform* RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    return this;
}

// With left 10 and right 30 in a parent 1280 wide, the offset is -10 and sizeDelta -40, so RectIn
// gives x = 640 - 10 - 620 = 10 and width 1240.
RectTransform* RectTransform::Stretch(float left, float top, float right, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {(left - right) * 0.5f, (top - bottom) * 0.5f};
    sizeDelta = {-(left + right), -(top + bottom)};
    return this;
}

Rect RectTransform::RectIn(Rect parent) const {
    const Vector2 boxMin{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    const Vector2 boxMax{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    const Vector2 size = boxMax - boxMin + sizeDelta;
    const Vector3 local = transform().LocalPosition();
    const Vector2 pivotAt{boxMin.x + (boxMax.x - boxMin.x) * pivot.x + anchoredPosition.x + local.x,
                          boxMin.y + (boxMax.y - boxMin.y) * pivot.y + anchoredPosition.y + local.y};
    const Vector3 scale = transform().LocalScale();
    // fabs keeps the size non-negative under a negative scale.
    const float w = std::fabs(size.x * scale.x), h = std::fabs(size.y * scale.y);
    return {pivotAt.x - pivot.x * w, pivotAt.y - pivot.y * h, w, h};
}

Rect RectTransform::CanvasRectOf(const GameObject& object) {
    // A canvas ends the climb, so a RectTransform on the same object is ignored.
    if (const Canvas* canvas = object.GetComponent<Canvas>()) return canvas->CanvasRect();
    const Rect parent = object.Parent() ? CanvasRectOf(*object.Parent()) : Rect{0, 0, 1280, 720};
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) return rt->RectIn(parent);
    return parent;
}
