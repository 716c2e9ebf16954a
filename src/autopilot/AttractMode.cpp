#include "autopilot/AttractMode.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"

namespace {
constexpr const char* kHomeScene = "StartPage";
constexpr const char* kPlayScene = "MainNewSet";

bool Touched(InputSystem& input) {
    if (input.TapsThisFrame() > 0 || !input.Typed().empty() || !input.WidgetActions().empty()) return true;
    for (int k = static_cast<int>(Key::None) + 1; k < static_cast<int>(Key::Count); ++k)
        if (input.KeyDown(static_cast<Key>(k))) return true;
    return false;
}
}  // namespace

AttractMode::AttractMode(float idle) : idleSeconds(idle) {}

AttractMode::~AttractMode() {
    // Never leave the engine pointing at a store that is going away.
    if (Engine* e = Engine::TryCurrent(); e && scratch && e->Settings() == scratch.get())
        e->SetSettings(real);
}

void AttractMode::Poll(InputSystem& input) {
    Engine& e = Engine::Current();
    const double now = Time::UnscaledTimeExact();
    const bool home = e.ActiveSceneName() == kHomeScene;
    if (returning) {
        // The home page is back: the player's own store again, the scratch copy dropped.
        if (home) {
            e.SetSettings(real);
            scratch.reset();
            pilot.reset();
            returning = false;
            idleSince = now;
        }
        return;
    }
    const bool touched = Touched(input);
    if (playing) {
        // The person's tap or key returns; the pilot's own come after this and do not.
        if (touched || home) {
            Stop();
            return;
        }
        if (!title) ShowTitle();
        pilot->Poll(input);
        return;
    }
    if (!home || touched || idleSince < 0) idleSince = now;
    if (home && now - idleSince >= idleSeconds) Start();
}

void AttractMode::Start() {
    Engine& e = Engine::Current();
    real = e.Settings();
    if (!real) return;
    scratch = std::make_unique<SettingsStore>();
    scratch->OpenInMemory();
    real->CopyInto(*scratch);
    e.SetSettings(scratch.get());
    AutopilotSettings s;
    s.homePage = false;
    s.playAgain = true;
    s.seed = ++demos;
    pilot = std::make_unique<Autopilot>(std::move(s));
    playing = e.LoadScene(kPlayScene);
    if (!playing) {
        e.SetSettings(real);
        scratch.reset();
        pilot.reset();
        return;
    }
    Log::Debug("Attract mode: a demo run");
}

void AttractMode::Stop() {
    playing = false;
    returning = true;
    // The scratch store stays until the home page has replaced the demo's scene, so
    // nothing the demo does on its way out is written to the player's store.
    Engine::Current().LoadScene(kHomeScene);
}

void AttractMode::ShowTitle() {
    GameObject* o = Engine::Current().CreateObject("AttractTitle");
    SceneKit::MakeCanvas(o, 100);
    // Above the flight lane and below it, so the demo's pilot stays in view.
    SceneKit::AddText(SceneKit::UiObject(o, "AttractTitleText", {0.5f, 0.5f}, {0, -200}, {900, 130}),
                      "SKYBOLT", 96, {1, 1, 1, 0.85f}, TextAnchor::MiddleCenter, true);
    SceneKit::AddText(SceneKit::UiObject(o, "AttractHint", {0.5f, 0.5f}, {0, 250}, {600, 50}), "Tap to play",
                      34, {1, 0.92f, 0.016f, 1}, TextAnchor::MiddleCenter, true);
    title = o;
}
