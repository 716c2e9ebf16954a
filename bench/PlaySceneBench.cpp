#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/SettingsStore.h"
#include "game/GameController.h"
#include "game/PlayMode.h"
#include "player/Player.h"
#include "progression/StoredKeys.h"
#include "scenes/Scenes.h"

namespace {
// One frame of the play scene in steady play (headless: logic, physics, HUD; no drawing),
// at stage 7 with every kind of hazard coming and the pilot alive.
void BM_PlaySceneFrame(benchmark::State& state) {
    Log::SetEcho(false);
    RegisterScenes();
    Random::Seed(7);
    SettingsStore settings;
    settings.OpenInMemory();
    settings.SetInt(StoredKeys::GameDifficulty, 1);
    settings.SetFloat(StoredKeys::PlayerWeight, 0);  // the pilot hangs in the air
    Engine engine;
    engine.SetSettings(&settings);
    engine.LoadSceneNow("MainNewSet");
    for (int i = 0; i < 60 * 6; ++i) engine.RunFrame(1.0f / 60);
    GameController::instance->player->isImmune = true;
    if (auto* flow = engine.FindObjectOfType<PlayMode>(true))
        while (flow->CurrentStage() < 7) flow->NextStage();
    for (int i = 0; i < 60 * 30; ++i) engine.RunFrame(1.0f / 60);
    for (auto _ : state) engine.RunFrame(1.0f / 60);
}
BENCHMARK(BM_PlaySceneFrame);
}  // namespace
