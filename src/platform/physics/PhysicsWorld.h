#pragma once
#include <memory>

// The physics world behind Rigidbody and the colliders (Box2D inside).
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    // One fixed step: world step, transform sync, trigger callbacks.
    void Step(float dt);
};
