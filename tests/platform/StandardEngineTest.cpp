#include <gtest/gtest.h>

#include <memory>

#include "platform/StandardEngine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiSystem.h"
#include "support/SceneFixture.h"

namespace {
// A physics world that counts its steps and then does them as usual.
class CountingWorld : public PhysicsWorld {
public:
    int steps = 0;
    void FixedStep(float dt) override {
        ++steps;
        PhysicsWorld::FixedStep(dt);
    }
};

class StandardEngineTest : public SceneFixture {};

TEST_F(StandardEngineTest, EachSystemIsReachedThroughItsOwnAccessor) {
    EXPECT_EQ(InputSystem::TryCurrent(), &engine->Input());
    EXPECT_EQ(&UiSystem::Current(), &engine->Ui());
    EXPECT_EQ(&PhysicsWorld::Current(), &engine->Physics());
    EXPECT_EQ(&AudioSystem::Current(), &engine->Audio());
}

TEST_F(StandardEngineTest, APhysicsWorldHandedInPlaysTheRealPlayScene) {
    engine.reset();
    auto counting = std::make_unique<CountingWorld>();
    CountingWorld* world = counting.get();
    engine = std::make_unique<StandardEngine>(std::move(counting));
    engine->SetSettings(settings.get());
    Load("MainNewSet");
    const float start = GameObject::Find("Player")->transform.Position().y;

    Seconds(1);  // 60 frames of 1/60 s make 50 fixed steps of 0.02 s
    EXPECT_EQ(world->steps, 50);
    EXPECT_EQ(&PhysicsWorld::Current(), world);
    EXPECT_GT(world->BodyCount(), 0u) << "the scene's bodies joined the world handed in";
    EXPECT_GT(world->ColliderCount(), 0u);

    // Past the countdown the pilot, untapped, falls: the world handed in moves the bodies.
    Seconds(5.5);
    EXPECT_LT(GameObject::Find("Player")->transform.Position().y, start - 1);
}
}  // namespace
