#pragma once
#include "platform/physics/Collider.h"

// A circle of `radius` around `offset`. Under uneven scale it takes the larger axis.
class CircleCollider : public Collider {
public:
    float radius = 0.5f;

    ColliderShape Shape() const override { return ColliderShape::Circle; }
    ::Bounds Bounds() const override;
    // The radius in world units.
    float WorldRadius() const;
};
