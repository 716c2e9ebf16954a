/*
 * Gives a circle's world radius and bounds. Absolute scales keep the radius from turning negative
 * under mirroring, and Bounds is the square around the transformed centre.
 */
#include "platform/physics/CircleCollider.h"

#include <algorithm>
#include <cmath>

float CircleCollider::WorldRadius() const {
    const Vector3 s = transform().LossyScale();
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

::Bounds CircleCollider::Bounds() const {
    const Vector2 c = transform().TransformPoint(Vector3(offset)).XY();
    const float r = WorldRadius();
    return ::Bounds::FromMinMax(c - Vector2{r, r}, c + Vector2{r, r});
}
