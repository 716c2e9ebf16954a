/*
 * Rebuilds a scene's colliders as sensor fixtures in a separate Box2D world and times that world.
 * The constructor makes a body the first time it meets each rigidbody and records its starting
 * state; Reset restores those records. SecondsPerFrame alternates Reset with timed runs of Frame.
 * The source world is only read during construction.
 */
#include "BareWorld.h"

#include <algorithm>
#include <map>

#include "platform/core/GameObject.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr float kStep = 0.02f;
constexpr float kFrame = 1.0f / 60;

b2BodyType TypeOf(const Rigidbody& rb) {
    if (rb.IsDynamic()) return b2_dynamicBody;
    if (rb.IsKinematic()) return b2_kinematicBody;
    return b2_staticBody;
}
}  // namespace

BareWorld::BareWorld(const PhysicsWorld& physics) {
    world.SetAllowSleeping(false);
    world.SetContinuousPhysics(false);
    world.SetContactListener(this);
    const Vector2 gravity = physics.Gravity();
    world.SetGravity({gravity.x, gravity.y});

    std::vector<Collider*> colliders;
    physics.Colliders(colliders);
    std::map<const Rigidbody*, b2Body*> made;
    b2Body* ground = nullptr;
    for (Collider* c : colliders) {
        Rigidbody* rb = c->AttachedRigidbody();
        // A reference to the slot, so the body created below is found again by the rigidbody's
        // next collider. Colliders without a rigidbody share one static body at the origin.
        b2Body*& body = rb ? made[rb] : ground;
        if (!body) {
            b2BodyDef def;
            if (rb) {
                def.type = TypeOf(*rb);
                const Vector2 p = rb->Position();
                def.position.Set(p.x, p.y);
                def.angle = rb->Rotation() * b2_pi / 180;
                const Vector2 v = rb->Velocity();
                def.linearVelocity.Set(v.x, v.y);
                def.gravityScale = rb->gravityScale;
            }
            body = world.CreateBody(&def);
            bodies.push_back({body, def.position, def.angle, def.linearVelocity});
        }
        // The shape in the body's frame, from the collider's world box (a circle stays one).
        const Bounds box = c->Bounds();
        // Undoes the body's position and angle: for an unturned body at (3, 0), a box centred on
        // (4, 1) gets the local centre (1, 1).
        const b2Vec2 centre = body->GetLocalPoint({box.center.x, box.center.y});
        b2FixtureDef fixture;
        fixture.isSensor = true;
        fixture.density = 1;
        b2CircleShape circle;
        b2PolygonShape polygon;
        if (c->Shape() == ColliderShape::Circle) {
            circle.m_p = centre;
            circle.m_radius = static_cast<CircleCollider*>(c)->WorldRadius();
            fixture.shape = &circle;
        } else {
            // The minimum half-size gives a flat box some area, which Box2D needs to work out its
            // mass.
            polygon.SetAsBox(std::max(box.extents.x, 0.01f), std::max(box.extents.y, 0.01f), centre, 0);
            fixture.shape = &polygon;
        }
        body->CreateFixture(&fixture);
        ++fixtures;
        // Adding a fixture recomputes the body's mass from density, so the copied mass is set
        // again after each one.
        if (rb && rb->IsDynamic()) {
            b2MassData mass;
            body->GetMassData(&mass);
            mass.mass = rb->mass;
            body->SetMassData(&mass);
        }
    }
}

void BareWorld::Frame() {
    accumulated += kFrame;
    // A frame is shorter than a step: the first adds 0.0167 and steps nothing, the second reaches
    // 0.0333, steps once and leaves 0.0133.
    while (accumulated >= kStep) {
        accumulated -= kStep;
        world.Step(kStep, 1, 1);
        // The list also holds pairs whose bounding boxes overlap while their shapes do not touch.
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
            if (c->IsTouching()) ++calls;
    }
}

void BareWorld::Reset() {
    for (const Start& s : bodies) {
        s.body->SetTransform(s.position, s.angle);
        s.body->SetLinearVelocity(s.velocity);
        s.body->SetAngularVelocity(0);
    }
    accumulated = 0;
}

double BareWorld::SecondsPerFrame(int frames) {
    using Clock = std::chrono::steady_clock;
    Clock::duration spent{};
    // The inner loop advances `done`, so 3000 frames make 25 runs, with each Reset outside the
    // clock. `frames` must be above zero, as it divides the total.
    for (int done = 0; done < frames;) {
        Reset();
        const auto start = Clock::now();
        for (int i = 0; i < 120 && done < frames; ++i, ++done) Frame();
        spent += Clock::now() - start;
    }
    return std::chrono::duration<double>(spent).count() / frames;
}
