/*
 * Measures whole engine frames with an SDL window attached, so drawing is part of the cost. The
 * backend is created for the engine before the scene is built, and a failure there skips the
 * benchmark. Ten frames then run untimed before the measured loop.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/StandardEngine.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/SandboxScene.h"

namespace {
class Turn : public Component {
public:
    float speed = 90;

protected:
    void Update() override {
        // Scaling by frame time makes the turn independent of frame rate: at speed 90, a 1/60 s
        // frame adds 1.5 degrees.
        transform().SetLocalRotation(transform().LocalRotation() + speed * Time::DeltaTime());
    }
};

// One drawn frame of the sandbox with 500 extra turning, tinted, translucent sprites of
// about 64 pixels, in a 1280x720 window with vsync off.
void BM_SandboxFrameWith500Sprites(benchmark::State& state) {
    Log::SetEcho(false);
    Random::Seed(7);
    StandardEngine engine;
    WindowOptions options;
    // With vsync on, presenting could wait for the display, and the result would show its refresh
    // interval instead of the drawing cost.
    options.vsync = false;
    options.frameCap = 0;
    std::string error;
    // Declared after the engine, so it is destroyed first, while the engine it was created with
    // still exists.
    std::unique_ptr<SdlBackend> backend = SdlBackend::Create(engine, options, error);
    if (!backend) {
        state.SkipWithError(("no display: " + error).c_str());
        return;
    }
    engine.Build([&] {
        BuildSandboxScene();
        for (int i = 0; i < 500; ++i) {
            GameObject* o = engine.CreateObject("Bench Star");
            o->transform.SetPosition({Random::Range(-8.5f, 8.5f), Random::Range(-4.5f, 4.5f), 0});
            o->transform.SetRotation(Random::Range(0.0f, 360.0f));
            auto* s = o->AddComponent<SpriteRenderer>();
            s->sprite = "sandbox_star";
            s->size = {0.9f, 0.9f};
            s->sortingLayer = "Midground";
            // Red and green vary from sprite to sprite, and an alpha of 0.8 keeps each one
            // translucent.
            s->color = {Random::Value(), Random::Value(), 1, 0.8f};
            o->AddComponent<Turn>()->speed = Random::Range(-180.0f, 180.0f);
        }
    });
    for (int i = 0; i < 10; ++i) engine.RunFrame(1.0f / 60);
    for (auto _ : state) engine.RunFrame(1.0f / 60);
    // Names the renderer beside the result, since timings from different renderers are not
    // comparable.
    state.SetLabel(backend->RendererName());
}
BENCHMARK(BM_SandboxFrameWith500Sprites)->Unit(benchmark::kMillisecond);
}  // namespace
