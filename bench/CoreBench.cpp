#include <benchmark/benchmark.h>

#include "platform/StandardEngine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace {
class Drifter : public Component {
public:
    float speed = 1;

protected:
    void Update() override {
        Vector3 p = transform().LocalPosition();
        p.x += speed * Time::DeltaTime();
        if (p.x > 10) p.x = -10;
        transform().SetLocalPosition(p);
    }
};

class Pulse : public Component {
public:
    int ticks = 0;
    Routine Tick() {
        co_await NextFrame();
        ++ticks;
    }
};

// One frame of a scene with 2,000 objects, each with a component.
void BM_FrameWith2000Objects(benchmark::State& state) {
    Log::SetEcho(false);
    StandardEngine engine;
    engine.Build([&] {
        for (int i = 0; i < 2000; ++i)
            engine.CreateObject("drifter")->AddComponent<Drifter>()->speed = 0.5f + i % 7;
    });
    for (int i = 0; i < 10; ++i) engine.RunFrame(1.0f / 60);
    for (auto _ : state) engine.RunFrame(1.0f / 60);
}
BENCHMARK(BM_FrameWith2000Objects);

// Starting a routine (its first step runs at once) and resuming it the next frame.
void BM_RoutineStartAndResume(benchmark::State& state) {
    Log::SetEcho(false);
    StandardEngine engine;
    Pulse* pulse = nullptr;
    engine.Build([&] { pulse = engine.CreateObject("pulse")->AddComponent<Pulse>(); });
    engine.RunFrame(1.0f / 60);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) pulse->StartRoutine(pulse->Tick());
        engine.RunFrame(1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_RoutineStartAndResume);

// What game code pays to reach a system through the current engine: the input system
// (first of the standard four) and the audio system (last).
void BM_SystemLookup(benchmark::State& state) {
    StandardEngine engine;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Input::TapDown());
        benchmark::DoNotOptimize(AudioSystem::TryCurrent());
    }
}
BENCHMARK(BM_SystemLookup);
}  // namespace
