#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsLayers.h"

class Collider;
class Rigidbody;

// The physics world behind Rigidbody and the colliders (Box2D inside).
//
// Why our own trigger pass: every contact the game uses is a trigger, and many of
// them are between two bodies that Box2D never lets meet: kinematic hazards against
// kinematic bolts, kinematic against static scenery. Box2D only builds contacts when
// at least one side is dynamic, and its sensor events come from that same contact
// list, so it would silently drop most of the game's hits. With no contact response
// left for a world to solve, the bodies are integrated here (velocity, forces, gravity,
// mass), in the same float order as Box2D's solver. The colliders live in our own
// b2BroadPhase (Box2D's dynamic tree with fat boxes: only pieces that moved out of
// theirs query again, and pairs live while fat boxes overlap); each live pair gets an
// exact shape test every step (b2TestOverlap, with quick answers for upright boxes and
// circles). Contacts are diffed step against step into begin, continue and end.
//
// Contracts:
// - Step runs once per fixed step, after every FixedUpdate: body settings and
//   teleports in, world step, poses written to transforms, then the trigger pass and
//   its callbacks (ends first, then begins, then continues), in a fixed order.
// - A pair reports when both colliders are enabled on active objects, at least one
//   has a body, they are not on the same body and their layers may touch.
// - Callbacks may destroy, deactivate or disable anything: contacts are kept in weak
//   handles and re-checked before each call. Disabling a collider ends its contacts at
//   once, with an end call on both sides. A begin found in a step reaches both sides
//   even when a callback ends the contact first: the later side hears the begin and
//   its end together, so a mine that goes off at a touch and the bolt that hit it
//   both react.
// - A step allocates nothing once its lists have grown to the scene's high-water mark.
class PhysicsWorld : public FrameSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current engine's physics world: Current() asserts there is one.
    static PhysicsWorld* TryCurrent();
    static PhysicsWorld& Current();

    // One fixed step of `dt` seconds.
    void Step(float dt);
    void FixedStep(float dt) override { Step(dt); }

    Vector2 Gravity() const;
    void SetGravity(Vector2 gravity);  // (0, -9.81) by default

    PhysicsLayers& Layers() { return layers; }
    const PhysicsLayers& Layers() const { return layers; }

    std::size_t BodyCount() const;
    std::size_t ColliderCount() const;  // enabled colliders on active objects
    std::size_t ContactCount() const;   // touching pairs as of the last step
    // The enabled colliders on active objects, in the order they joined.
    void Colliders(std::vector<Collider*>& out) const;

private:
    friend class Rigidbody;
    friend class Collider;
    struct Impl;

    // Bodies, by the handle a Rigidbody keeps.
    int AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    void SetBodyEnabled(Rigidbody* rb, bool enabled);
    void BodiesChanged();
    Vector2 BodyVelocity(const Rigidbody* rb) const;
    void SetBodyVelocity(Rigidbody* rb, Vector2 velocity);
    float BodyAngularVelocity(const Rigidbody* rb) const;  // radians per second
    void SetBodyAngularVelocity(Rigidbody* rb, float radiansPerSecond);
    void ApplyImpulse(Rigidbody* rb, Vector2 impulse);
    bool BodyPose(const Rigidbody* rb, Vector2& position,
                  float& radians) const;  // false while a teleport waits

    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);

    std::unique_ptr<Impl> impl;
    PhysicsLayers layers;
};
