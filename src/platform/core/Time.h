#pragma once
#include <cstdint>

// Frame timing as the game logic sees it. The engine's frame loop writes it;
// game code only reads it and sets the time scale.
class Time {
public:
    static float DeltaTime() { return state.deltaTime; }  // scaled frame time
    static float UnscaledDeltaTime() { return state.unscaledDeltaTime; }
    static float TimeSinceStart() { return static_cast<float>(state.time); }  // scaled game clock
    static double TimeExact() { return state.time; }
    static float UnscaledTime() { return static_cast<float>(state.unscaledTime); }
    static double UnscaledTimeExact() { return state.unscaledTime; }
    static float FixedDeltaTime() { return state.fixedDeltaTime; }
    static float TimeScale() { return state.timeScale; }
    static void SetTimeScale(float scale) { state.timeScale = scale < 0 ? 0 : scale; }
    static std::uint64_t FrameCount() { return state.frameCount; }
    static bool InFixedStep() { return state.inFixedStep; }

private:
    friend class Engine;

    struct State {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        double time = 0;
        double unscaledTime = 0;
        float fixedDeltaTime = 0.02f;
        float timeScale = 1;
        std::uint64_t frameCount = 0;
        bool inFixedStep = false;
        double fixedAccumulator = 0;
    };
    // Owned by the frame loop (Engine); reset when an engine starts.
    static State state;
};
