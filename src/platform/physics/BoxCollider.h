#pragma once
#include "platform/physics/Collider.h"

// An upright box (rotating with its object) of `size`, centred on `offset`.
class BoxCollider : public Collider {
public:
    Vector2 size{1, 1};

    ColliderShape Shape() const override { return ColliderShape::Box; }
    ::Bounds Bounds() const override;
};
