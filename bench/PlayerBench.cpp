#include <benchmark/benchmark.h>

#include "game/GameController.h"
#include "platform/StandardEngine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/SettingsStore.h"
#include "player/LazerGun.h"
#include "player/Player.h"
#include "progression/StoredKeys.h"
#include "scenes/Scenes.h"

namespace {
// The play scene with the player hanging weightless in play, so it lives through the run.
struct PlayingScene {
    SettingsStore settings;
    StandardEngine engine;

    PlayingScene() {
        Log::SetEcho(false);
        RegisterScenes();
        Random::Seed(7);
        settings.OpenInMemory();
        settings.SetInt(StoredKeys::GameDifficulty, 1);
        settings.SetFloat(StoredKeys::PlayerWeight, 0);
        engine.SetSettings(&settings);
        engine.LoadSceneNow("MainNewSet");
        for (int i = 0; i < 60 * 6; ++i) engine.RunFrame(1.0f / 60);
    }
    Player& Hero() { return *GameController::instance->player; }
};

// A frame of play with the gun firing as fast as it recharges (a bolt or two in flight).
void BM_PlayerShootingFrame(benchmark::State& state) {
    PlayingScene scene;
    LazerGun* gun = scene.Hero().GetComponent<LazerGun>();
    gun->rechargeRate = 0.2f;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 12 == 0) gun->Fire();
        scene.engine.RunFrame(1.0f / 60);
    }
}
BENCHMARK(BM_PlayerShootingFrame);

// One floating number: spawn, place on the canvas, colour and set in motion.
void BM_FloatingNumber(benchmark::State& state) {
    PlayingScene scene;
    Player& hero = scene.Hero();
    hero.isImmune = true;
    int n = 0;
    for (auto _ : state) {
        hero.ShowFloatingText("12", 1, 0, Color::Red(), 18, 0);
        // Let them expire now and then so the canvas holds a steady few hundred at most.
        if (++n % 200 == 0) scene.engine.RunFrame(4.1f);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloatingNumber);
}  // namespace
