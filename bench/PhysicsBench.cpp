/*
 * Times the engine's fixed physics step alone, without running whole frames. A seeded random field
 * of moving bodies and posts is built once, stepped 300 times to settle, then stepped once per
 * benchmark iteration. The same turning rule runs in both phases, and the contacts left after each
 * measured step are averaged into a counter.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/StandardEngine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {
// Gives each collider's object handlers for all three trigger events, so a step includes the cost
// of delivering them.
class Hits : public Component {
public:
    int calls = 0;

protected:
    void OnTriggerEnter(Collider*) override { ++calls; }
    void OnTriggerStay(Collider*) override { ++calls; }
    void OnTriggerExit(Collider*) override { ++calls; }
};

// One physics step with 500 colliders: 200 kinematic and 200 dynamic bodies flying
// back and forth across a 40 x 20 field through each other and 100 static posts,
// as a busy boss stage looks (hazards, bolts, flock, scenery).
void BM_TriggerStep500Colliders(benchmark::State& state) {
    Log::SetEcho(false);
    Random::Seed(7);
    StandardEngine engine;
    std::vector<Rigidbody*> bodies;
    engine.Build([&] {
        for (int i = 0; i < 500; ++i) {
            GameObject* o = engine.CreateObject(i < 400 ? "Flyer" : "Post");
            o->transform.SetPosition({Random::Range(-20.0f, 20.0f), Random::Range(-10.0f, 10.0f)});
            if (i < 400) {
                auto* rb = o->AddComponent<Rigidbody>();
                // Odd indices are kinematic and even ones dynamic, which splits the 400 flyers
                // evenly. Gravity is off so that dynamic flyers keep their level instead of
                // falling out of the field.
                rb->bodyType = i % 2 ? RigidbodyType::Kinematic : RigidbodyType::Dynamic;
                rb->gravityScale = 0;
                rb->SetVelocity({Random::Range(-6.0f, 6.0f), Random::Range(-2.0f, 2.0f)});
                bodies.push_back(rb);
            }
            // Shape goes by remainder of three and body type by remainder of two, so both body
            // types get all three shapes.
            switch (i % 3) {
                case 0:
                    o->AddComponent<CircleCollider>()->radius = 0.4f;
                    break;
                case 1:
                    o->AddComponent<BoxCollider>()->size = {0.8f, 0.5f};
                    break;
                default:
                    o->AddComponent<PolygonCollider>()->points = {
                        {-0.4f, -0.3f}, {0.4f, -0.3f}, {0.5f, 0.2f}, {0, 0.4f}};
                    break;
            }
            o->AddComponent<Hits>();
        }
    });
    PhysicsWorld& world = engine.Physics();
    int step = 0;
    // 150 steps of 0.02 s are 3 s, so a flyer at speed 6 covers 18 units before it turns. The
    // count runs on from warm-up into the measured steps, keeping the rhythm unbroken.
    auto turn = [&] {
        // Everyone turns back now and then, so the field stays full.
        if (++step % 150 == 0)
            for (Rigidbody* rb : bodies) rb->SetVelocity(-rb->Velocity());
    };
    for (int i = 0; i < 300; ++i) {
        world.Step(0.02f);
        turn();
    }
    std::size_t contacts = 0;
    for (auto _ : state) {
        world.Step(0.02f);
        turn();
        contacts += world.ContactCount();
    }
    // kAvgIterations divides the sum by the iteration count, giving the mean number of contacts
    // per step.
    state.counters["contacts"] =
        benchmark::Counter(static_cast<double>(contacts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TriggerStep500Colliders);
}  // namespace
