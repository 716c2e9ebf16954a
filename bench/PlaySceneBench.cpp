#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "BareWorld.h"
#include "game/GameController.h"
#include "game/PlayMode.h"
#include "platform/StandardEngine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/SettingsStore.h"
#include "player/Player.h"
#include "progression/StoredKeys.h"
#include "scenes/Scenes.h"

namespace {
constexpr float kFrame = 1.0f / 60;

// Out of line so that an instruction count can take in the measured frames alone:
// valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*' (the floor: '*BareWorld::Frame*').
[[gnu::noinline]] void MeasuredFrame(Engine& engine) { engine.RunFrame(kFrame); }

// The play scene in steady play at stage 7, every kind of hazard coming, the pilot alive.
struct SteadyPlay {
    SettingsStore settings;
    std::unique_ptr<StandardEngine> engine;

    SteadyPlay() {
        Log::SetEcho(false);
        RegisterScenes();
        Random::Seed(7);
        settings.OpenInMemory();
        settings.SetInt(StoredKeys::GameDifficulty, 1);
        settings.SetFloat(StoredKeys::PlayerWeight, 0);  // the pilot hangs in the air
        engine = std::make_unique<StandardEngine>();
        engine->SetSettings(&settings);
        engine->LoadSceneNow("MainNewSet");
        for (int i = 0; i < 60 * 6; ++i) engine->RunFrame(kFrame);
        GameController::instance->player->isImmune = true;
        if (auto* flow = engine->FindObjectOfType<PlayMode>(true))
            while (flow->CurrentStage() < 7) flow->NextStage();
        for (int i = 0; i < 60 * 30; ++i) {
            HoldThePilot();
            engine->RunFrame(kFrame);
        }
    }
    // Nobody taps, so a snot man's weight would take the pilot out of the world, where nothing
    // reaches it; held mid-screen between frames it meets the hazards as a flying pilot does.
    void HoldThePilot() {
        Ref<Player> pilot = GameController::instance->player;
        Rigidbody* body = pilot ? pilot->GetComponent<Rigidbody>() : nullptr;
        if (!body) return;
        body->SetVelocity({0, 0});
        body->SetPosition({pilot->transform().Position().x, 0});
    }
};

// One frame of the play scene (headless: logic, physics, HUD; no drawing), beside its
// floor: the bare Box2D world with the same bodies and sensors, measured in the same run.
void BM_PlaySceneFrame(benchmark::State& state) {
    SteadyPlay play;
    BareWorld floor(play.engine->Physics());
    const double floorSeconds = floor.SecondsPerFrame(6000);
    using Clock = std::chrono::steady_clock;
    Clock::duration spent{};
    long long frames = 0;
    for (auto _ : state) {
        play.HoldThePilot();
        const auto start = Clock::now();
        MeasuredFrame(*play.engine);
        spent += Clock::now() - start;
        ++frames;
    }
    const double frameSeconds = std::chrono::duration<double>(spent).count() / static_cast<double>(frames);
    state.counters["floor_us"] = floorSeconds * 1e6;
    state.counters["x_floor"] = frameSeconds / floorSeconds;
    state.counters["bodies"] = floor.BodyCount();
    state.counters["sensors"] = floor.FixtureCount();
}
BENCHMARK(BM_PlaySceneFrame);

// The floor alone: the bare world copied from the same moment of the same scene.
void BM_BareBox2DFrame(benchmark::State& state) {
    SteadyPlay play;
    BareWorld floor(play.engine->Physics());
    int frame = 0;
    for (auto _ : state) {
        floor.Frame();
        if (++frame % 120 == 0) floor.Reset();
    }
    state.counters["bodies"] = floor.BodyCount();
    state.counters["sensors"] = floor.FixtureCount();
}
BENCHMARK(BM_BareBox2DFrame);
}  // namespace
