/*
 * Finds the world bounds of a box by transforming its four corners and growing a box around them,
 * which also covers rotation. Starting from a real corner keeps the origin out.
 */
#include "platform/physics/BoxCollider.h"

::Bounds BoxCollider::Bounds() const {
    const Vector2 h = size * 0.5f;
    const Transform& t = transform();
    const Vector2 c0 = t.TransformPoint(Vector3(offset + Vector2{-h.x, -h.y})).XY();
    ::Bounds b = ::Bounds::FromMinMax(c0, c0);
    b.Encapsulate(t.TransformPoint(Vector3(offset + Vector2{h.x, -h.y})).XY());
    b.Encapsulate(t.TransformPoint(Vector3(offset + Vector2{h.x, h.y})).XY());
    b.Encapsulate(t.TransformPoint(Vector3(offset + Vector2{-h.x, h.y})).XY());
    return b;
}
