#pragma once
// The physics floor: a plain Box2D world holding the same bodies as a game scene, each
// collider as a sensor fixture on its body, stepped the way the engine steps its own
// (0.02 s fixed steps from 1/60 s frames, one velocity and one position iteration, no
// sleeping, no continuous collision), with a listener that counts begins and ends and
// a pass over the touching contacts after each step, as the game's trigger calls do.
#include <box2d/box2d.h>

#include <chrono>
#include <vector>

class PhysicsWorld;

class BareWorld : public b2ContactListener {
public:
    // Copies the bodies and colliders of `physics` as they are now.
    explicit BareWorld(const PhysicsWorld& physics);

    // One 1/60 s frame: as many fixed steps as the accumulated time asks.
    void Frame();
    // Puts every body back where the copy found it, so a long run keeps the same crowd.
    void Reset();
    // Seconds per frame over `frames` frames, in runs of 120 from the copied start.
    double SecondsPerFrame(int frames);

    int BodyCount() const { return static_cast<int>(bodies.size()); }
    int FixtureCount() const { return fixtures; }
    long long Calls() const { return calls; }

private:
    void BeginContact(b2Contact*) override { ++calls; }
    void EndContact(b2Contact*) override { ++calls; }

    struct Start {
        b2Body* body;
        b2Vec2 position;
        float angle;
        b2Vec2 velocity;
    };
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<Start> bodies;
    int fixtures = 0;
    float accumulated = 0;
    long long calls = 0;
};
