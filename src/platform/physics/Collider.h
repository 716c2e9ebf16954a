#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"

class PhysicsWorld;
class Rigidbody;

enum class ColliderShape { Box, Circle, Polygon };

// Base of the shapes the physics world tests for overlap. A collider belongs to the
// nearest Rigidbody on its object or its parents; with none it is static and still
// reports contacts with bodies. Every contact is a trigger: while the component is
// enabled on an active object, overlaps with other colliders call OnTriggerEnter (the
// step they begin), OnTriggerStay (each later step) and OnTriggerExit (the step they
// part) on every component of its object and of its body's object, disabled ones
// included so that a call can wake them; the argument is the other collider.
// Disabling the collider, deactivating or destroying its object ends its contacts at
// once, with OnTriggerExit on both sides.
//
// Shape fields (offset, size, radius, points) are in the object's local units and
// scale with it; changes are picked up at the next physics step.
class Collider : public Component {
public:
    // Kept for scene data: every collider reports trigger contacts and none is solid.
    bool isTrigger = true;
    Vector2 offset{};

    virtual ColliderShape Shape() const = 0;
    // The world-space box around the shape, from the transform as it is now.
    virtual ::Bounds Bounds() const = 0;
    Rigidbody* AttachedRigidbody() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld* world = nullptr;
    int record = -1;
};
