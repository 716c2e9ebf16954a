#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/SettingsStore.h"
#include "progression/StoredKeys.h"
#include "scenes/Scenes.h"

namespace {
// One frame of the play scene in steady play (headless: logic, physics, HUD; no drawing).
void BM_PlaySceneFrame(benchmark::State& state) {
    Log::SetEcho(false);
    RegisterScenes();
    Random::Seed(7);
    SettingsStore settings;
    settings.OpenInMemory();
    settings.SetInt(StoredKeys::GameDifficulty, 1);
    Engine engine;
    engine.SetSettings(&settings);
    engine.LoadSceneNow("MainNewSet");
    for (int i = 0; i < 60 * 20; ++i) engine.RunFrame(1.0f / 60);
    for (auto _ : state) engine.RunFrame(1.0f / 60);
}
BENCHMARK(BM_PlaySceneFrame);
}  // namespace
