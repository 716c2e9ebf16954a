#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class PhysicsWorld;

enum class RigidbodyType {
    Dynamic,    // moved by velocity, forces and gravity
    Kinematic,  // moved by its velocity only; forces and gravity do nothing
    Static,     // does not move unless its transform is moved
};

enum class ForceMode {
    Force,    // spread over the next physics step: velocity changes by F/m x step
    Impulse,  // at once: velocity changes by I/m
};

enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) == static_cast<unsigned>(flag);
}

// A body in the physics world. Its colliders are those on its object and on children
// that have no nearer body. After every physics step the body's position and rotation
// are written to its object's transform; a transform moved by game code (a teleport,
// or a parent moving) carries the body along before the next step.
//
// The fields below are read at every step, so changes made in a frame apply from the
// next step. Speeds are clamped by the world to 100 units per second (2 units a step).
// Disabling the component or its object pauses the body: velocity is kept and the body
// restarts from the transform when enabled again.
class Rigidbody : public Component {
public:
    RigidbodyType bodyType = RigidbodyType::Dynamic;
    float gravityScale = 1;
    float mass = 1;  // must be positive; ignored by kinematic and static bodies
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(Vector2 force, ForceMode mode = ForceMode::Force);

    // The body's position; a transform moved since the last step reads as moved.
    Vector2 Position() const;
    // Teleports (the transform moves now, the body before the next step).
    void SetPosition(Vector2 position);
    float Rotation() const;
    void SetRotation(float degrees);
    // Moves the body to `position` over the next step (velocity is as before afterwards).
    void MovePosition(Vector2 position);

    bool IsDynamic() const { return bodyType == RigidbodyType::Dynamic; }
    bool IsKinematic() const { return bodyType == RigidbodyType::Kinematic; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    Vector2 Masked(Vector2 v) const {
        if (HasConstraint(constraints, RigidbodyConstraints::FreezePositionX)) v.x = 0;
        if (HasConstraint(constraints, RigidbodyConstraints::FreezePositionY)) v.y = 0;
        return v;
    }
    bool HasBody() const { return world && handle >= 0; }

    PhysicsWorld* world = nullptr;
    int handle = -1;
    // Held while the body does not exist yet (fields set by a scene builder or template).
    Vector2 velocity{};
    float angularVelocity = 0;
    // Force mode accumulates here until the next step takes it.
    Vector2 pendingForce{};
    bool moveRequested = false;
    Vector2 moveTarget{};
};
