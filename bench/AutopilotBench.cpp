#include <benchmark/benchmark.h>

#include "autopilot/Autopilot.h"
#include "game/GameController.h"
#include "platform/StandardEngine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/storage/SettingsStore.h"
#include "progression/StoredKeys.h"
#include "scenes/Scenes.h"

namespace {
constexpr float kFrame = 1.0f / 60;
constexpr int kLimitFrames = 60 * 60 * 30;  // half an hour of game time at most

// Plays the play scene until its run ends (or the limit); the game seconds it lasted.
double PlayOneRun(int difficulty, std::uint64_t seed, bool withPilot) {
    Random::Seed(seed);
    SettingsStore settings;
    settings.OpenInMemory();
    settings.SetInt(StoredKeys::GameDifficulty, difficulty);
    StandardEngine engine;
    engine.SetSettings(&settings);
    AutopilotSettings p;
    p.seed = seed;
    p.playAgain = false;
    Autopilot pilot(p);
    if (withPilot) engine.AddEventSource(&pilot);
    engine.LoadSceneNow("MainNewSet");
    for (int i = 0; i < kLimitFrames; ++i) {
        engine.RunFrame(kFrame);
        GameController* g = GameController::instance;
        if (withPilot && g && (g->gameOver || g->levelComplete)) break;
    }
    const double seconds = Time::TimeExact();
    engine.RemoveEventSource(&pilot);
    return seconds;
}

// A whole pilot campaign headless, one run per iteration on Normal, a new seed each:
// how many seconds of game the machine plays per second of CPU.
void BM_PilotCampaign(benchmark::State& state) {
    Log::SetEcho(false);
    RegisterScenes();
    double played = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) played += PlayOneRun(1, seed++, true);
    state.counters["gameSecondsPerCpuSecond"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
    state.counters["gameSecondsPerRun"] =
        benchmark::Counter(played / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PilotCampaign)->Unit(benchmark::kMillisecond)->MinTime(3);

// The same scene with no input, for the same ten minutes of game time a run lasts: the
// player falls out of the sky at once, so this is the scene's own cost with no one flying.
void BM_SceneNoInput(benchmark::State& state) {
    Log::SetEcho(false);
    RegisterScenes();
    double played = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        Random::Seed(seed++);
        SettingsStore settings;
        settings.OpenInMemory();
        settings.SetInt(StoredKeys::GameDifficulty, 1);
        StandardEngine engine;
        engine.SetSettings(&settings);
        engine.LoadSceneNow("MainNewSet");
        for (int i = 0; i < 60 * 600; ++i) engine.RunFrame(kFrame);
        played += Time::TimeExact();
    }
    state.counters["gameSecondsPerCpuSecond"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SceneNoInput)->Unit(benchmark::kMillisecond)->MinTime(2);
}  // namespace
