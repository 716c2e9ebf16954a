#include <gtest/gtest.h>

#include "support/AllocationCounter.h"
#include "support/EngineFixture.h"

namespace {
// Starts a short routine and a delayed call every frame and spawns and destroys a
// small template: the busiest pattern the game uses.
class Churn : public Component {
public:
    Prefab* spark = nullptr;
    int done = 0;

protected:
    void Update() override {
        StartRoutine(Blink());
        Invoke([this] { ++done; }, 0.05f);
        GameObject* s = Instantiate(*spark, transform().Position());
        Destroy(s, 0.1f);
    }

private:
    Routine Blink() {
        co_await Wait(0.1f);
        ++done;
    }
};

class Spin : public Component {
protected:
    void Update() override { transform().SetLocalRotation(transform().LocalRotation() + 1); }
};

TEST_F(EngineFixture, SteadyPlayDoesNotReachTheHeap) {
    Prefab spark{"Spark", [](GameObject& root) { root.AddComponent<Spin>(); }};
    engine->Build([&] {
        for (int i = 0; i < 200; ++i) Make("spinner")->AddComponent<Spin>();
        Make("churn")->AddComponent<Churn>()->spark = &spark;
    });
    Frames(120);  // reach the high-water mark of every list and pool
    const std::size_t before = AllocationCounter::Count();
    Frames(300);
    EXPECT_EQ(AllocationCounter::Count() - before, 0u);
}
}  // namespace
