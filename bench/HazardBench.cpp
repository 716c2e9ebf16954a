#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "BareWorld.h"

#include "game/CameraController.h"
#include "game/GameController.h"
#include "game/ObjectPooler.h"
#include "hazards/FloatingMines.h"
#include "hazards/Flock.h"
#include "hazards/SnotManEdit.h"
#include "hazards/StormController.h"
#include "platform/StandardEngine.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/services/AdService.h"
#include "platform/services/ScriptedAdProvider.h"
#include "platform/storage/SettingsStore.h"
#include "player/Parachute.h"
#include "player/Player.h"
#include "progression/StoredKeys.h"
#include "scenes/Scenes.h"

namespace {
constexpr float kFrame = 1.0f / 60;

// Out of line so that an instruction count can take in the measured frames alone:
// valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*' (the floor: '*BareWorld::Frame*').
[[gnu::noinline]] void MeasuredFrame(Engine& engine) { engine.RunFrame(kFrame); }
constexpr const char* kPools[] = {"FloatingMines", "FlyingBomb", "SnotMan", "Birds", "AirDrop", "Flock"};

// Every copy of every hazard pool handed out at once and laid over the view in a grid,
// each reset as its release does.
void FillTheSky(ObjectPooler& pooler, const Vector2 view) {
    std::vector<GameObject*> all;
    for (const char* tag : kPools)
        if (const auto* objects = pooler.PoolObjects(tag)) {
            // Only the copies at rest: handing out more would grow the pool at every refill.
            std::size_t resting = 0;
            for (GameObject* o : *objects) resting += o->ActiveSelf() ? 0 : 1;
            for (std::size_t i = 0; i < resting; ++i) all.push_back(pooler.SpawnFromPool(tag));
        }
    const int columns = 6;
    for (std::size_t i = 0; i < all.size(); ++i) {
        GameObject* o = all[i];
        if (!o) continue;
        const float col = static_cast<float>(static_cast<int>(i) % columns);
        const float row = static_cast<float>(static_cast<int>(i) / columns);
        o->transform.SetPosition(
            {-0.8f * view.x + col * 0.3f * view.x, 0.7f * view.y - row * 0.35f * view.y, 0});
        if (auto* c = o->GetComponentInChildren<Collider>(true)) c->SetEnabled(true);
        if (auto* mine = o->GetComponent<FloatingMines>()) mine->hasExploded = false;
        if (auto* snot = o->GetComponent<SnotManEdit>()) snot->ResetSnotMan();
        if (auto* flock = o->GetComponent<Flock>()) flock->ResetFlock();
        if (auto* crate = o->GetComponent<Parachute>()) {
            crate->release = true;
            crate->positionPicked = true;
        }
        if (o->CompareTag("Bird"))
            if (auto* anim = o->GetComponentInChildren<Animator>(true)) anim->SetBool("HasDied", false);
    }
}

// One frame of the play scene with every hazard pool at its size on screen,
// a storm striking, the player among them (immune, so the run goes on).
void BM_FrameWithEveryHazardOnScreen(benchmark::State& state) {
    Log::SetEcho(false);
    Random::Seed(11);
    RegisterScenes();
    SettingsStore settings;
    settings.OpenInMemory();
    settings.SetInt(StoredKeys::GameDifficulty, 2);
    settings.SetString(StoredKeys::PlayerName, "Bench");
    settings.SetFloat(StoredKeys::PlayerWeight, 0);
    ScriptedAdProvider ads{ScriptedAdProvider::Mode::Finish};
    AdService::SetCurrent(&ads);
    {
        StandardEngine engine;
        engine.SetSettings(&settings);
        engine.LoadSceneNow("MainNewSet");
        for (int i = 0; i < 400 && !(GameController::instance && GameController::instance->playerReady); ++i)
            engine.RunFrame(kFrame);
        GameController& game = *GameController::instance;
        game.player->isImmune = true;
        ObjectPooler& pooler = *ObjectPooler::instance;
        const Vector2 view = game.camController->cameraSize;
        StormController* storms = engine.FindObjectOfType<StormController>();
        if (storms) storms->CallStorm(0.5f);
        FillTheSky(pooler, view);
        for (int i = 0; i < 10; ++i) engine.RunFrame(kFrame);

        // The floor: the bare Box2D world with this crowd's bodies and sensors.
        BareWorld floor(engine.Physics());
        const double floorSeconds = floor.SecondsPerFrame(3000);
        using Clock = std::chrono::steady_clock;
        Clock::duration spent{};
        int frame = 0;
        for (auto _ : state) {
            const auto start = Clock::now();
            MeasuredFrame(engine);
            spent += Clock::now() - start;
            // Hazards drift off and go off; every two seconds the sky is filled again.
            if (++frame % 120 == 0) {
                state.PauseTiming();
                FillTheSky(pooler, view);
                state.ResumeTiming();
            }
        }
        state.counters["objects"] = static_cast<double>(engine.ObjectCount());
        const double frameSeconds = std::chrono::duration<double>(spent).count() / frame;
        state.counters["floor_us"] = floorSeconds * 1e6;
        state.counters["x_floor"] = frameSeconds / floorSeconds;
        state.counters["sensors"] = floor.FixtureCount();
    }
    AdService::SetCurrent(nullptr);
}
BENCHMARK(BM_FrameWithEveryHazardOnScreen)->Unit(benchmark::kMicrosecond);
}  // namespace
