/*
 * Owns the simulation state behind a private Impl and runs each step as a fixed sequence, from
 * bodies through colliders to trigger callbacks. The destructor detaches bodies and colliders that
 * outlive the world.
 */
#include "platform/physics/PhysicsWorld.h"

#include <cassert>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldImpl.h"

using namespace PhysicsParts;

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Normally every object is gone by now; anything left just forgets this world.
    for (BodyRecord& r : impl->bodies)
        if (r.rb) {
            r.rb->world = nullptr;
            r.rb->handle = -1;
        }
    for (ColliderRecord& r : impl->colliders)
        if (r.collider) {
            r.collider->world = nullptr;
            r.collider->record = -1;
        }
}

void PhysicsWorld::Step(float dt) {
    // A zero or negative step returns before any contact is diffed, so not even continue calls go
    // out.
    if (dt <= 0) return;
    Impl& m = *impl;
    m.PrepareBodies(dt);
    m.FinishBodies();
    m.UpdateColliders();
    m.FindCandidates(layers);
    // Needs the sorted, duplicate-free candidates from FindCandidates for its single merge, and
    // must finish before Dispatch, whose callbacks look contacts up in the new list.
    m.DiffContacts();
    m.Dispatch();
}

void PhysicsWorld::SetGravity(Vector2 gravity) { impl->gravity = ToB2(gravity); }

PhysicsWorld* PhysicsWorld::TryCurrent() { return Engine::CurrentSystem<PhysicsWorld>(); }

PhysicsWorld& PhysicsWorld::Current() {
    PhysicsWorld* world = TryCurrent();
    assert(world && "the engine has no physics world");
    return *world;
}
