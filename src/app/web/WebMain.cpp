// The skybolt page: the browser drives the frames. The data folder is read in from the
// page's lasting storage first, then the home page opens in the canvas.
//
// The address's query takes the choices the desktop's command line offers for runs
// and tests: `scene`, `name`, `difficulty`, `seed`, `debug=1` (the developers' keys and
// display), `frame=fixed` (every frame 1/60 s, so a run repeats exactly) and `speed=N`
// (N fixed frames per browser frame).
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/GameController.h"
#include "platform/StandardEngine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/sdl/SdlAudioBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/web/WebPage.h"
#include "platform/backend/web/WebStorage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Report.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/services/AdService.h"
#include "platform/services/App.h"
#include "platform/services/Network.h"
#include "platform/services/WindowAdProvider.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"
#include "progression/PlayerName.h"
#include "progression/StoredKeys.h"
#include "scenes/Scenes.h"

namespace {
// One mount holds the data folder (settings, the save folder) and anything beside it
// that an earlier version kept there.
constexpr const char* kStorageRoot = "/store";
constexpr const char* kDataFolder = "/store/skybolt";
constexpr float kFixedFrame = 1.0f / 60;
constexpr float kLongestFrame = 0.1f;  // a stall (a hidden page, a slow phone) is not a leap
constexpr int kMaxSpeed = 32;
// The button that pauses a run; a hidden page presses it, as a player would.
constexpr const char* kPauseButton = "OptionsButton";

struct WebRun {
    StandardEngine engine;
    SettingsStore settings;
    WindowAdProvider ads;  // the same advertisement panel as the desktop window
    ScriptedInput script;
    std::unique_ptr<SdlBackend> window;
    bool fixedFrames = false;
    int speed = 1;
    double lastFrameAt = 0;
    long long frames = 0;
    long long taps = 0;
    bool pausePending = false;
    // The last frames' cost in milliseconds, for the benchmark page.
    std::array<float, 240> frameMs{};
    std::size_t frameMsCount = 0;
    std::string report;
};

WebRun* gRun = nullptr;

int QueryInt(const char* key, int fallback, int lo, int hi) {
    const std::string text = WebPage::Query(key);
    if (text.empty()) return fallback;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0') {
        Log::Write(std::string("Ignoring ?") + key + "=" + Log::Excerpt(text) + ": not a whole number");
        return fallback;
    }
    return static_cast<int>(std::clamp<long>(v, lo, hi));
}

void PressPause(WebRun& run) {
    // Only a run pauses; the home page has a button of that name too.
    if (!GameController::instance || !run.engine.Ui().FindWidget(kPauseButton)) return;
    WidgetAction click;
    click.kind = WidgetAction::Kind::Click;
    click.widget = kPauseButton;
    run.engine.Input().QueueWidgetAction(click);
}

// A pause asked for by the page goes in as input at the start of the next frame.
class PageEvents : public EventSource {
public:
    void Poll(InputSystem&) override {
        if (!gRun || !gRun->pausePending) return;
        gRun->pausePending = false;
        PressPause(*gRun);
    }
};
PageEvents gPageEvents;

void OnVisibility(bool hidden) {
    if (!gRun || !hidden || !GameController::instance) return;
    Log::Write("Page hidden: pausing the run");
    // One frame now, without time passing, so the run is paused (and its statistics
    // saved) while the page still may run; a closed tab gets no later chance.
    gRun->pausePending = true;
    gRun->engine.RunFrame(0);
}

void Frame() {
    WebRun& run = *gRun;
    // Opening the sound device and decoding the clips take a while: the first frame is on
    // the page by now, and what it asked to play carries over.
    if (run.frames == 1) SdlAudioBackend::Install(run.engine.Audio());
    const double start = WebPage::Now();
    float dt = kFixedFrame;
    if (!run.fixedFrames && run.lastFrameAt > 0)
        dt = std::clamp(static_cast<float>((start - run.lastFrameAt) / 1000.0), 0.001f, kLongestFrame);
    run.lastFrameAt = start;
    for (int i = 0; i < run.speed; ++i) {
        run.engine.RunFrame(dt);
        AdService::Current().Update(Time::UnscaledDeltaTime());
        run.taps += run.engine.Input().TapsThisFrame();
    }
    run.frameMs[run.frameMsCount++ % run.frameMs.size()] = static_cast<float>(WebPage::Now() - start);
    if (run.frames++ == 0) WebPage::FirstFrameDrawn();
}

void Start() {
    WebRun& run = *gRun;
    if (!DataFolder::Ensure()) Log::Write("The data folder could not be made; settings stay in memory");
    run.settings.Open(DataFolder::File(SettingsStore::kFileName));
    const std::string name = WebPage::Query("name");
    if (!name.empty()) run.settings.SetString(StoredKeys::PlayerName, PlayerName::Clean(name));
    if (!WebPage::Query("difficulty").empty())
        run.settings.SetInt(StoredKeys::GameDifficulty, QueryInt("difficulty", 0, 0, 3));

    Network::SetMode(Network::Mode::Auto);
    AdService::SetCurrent(&run.ads);
    Random::Seed(static_cast<unsigned long long>(QueryInt("seed", 1, 0, 1 << 30)));
    run.engine.SetSettings(&run.settings);
    App::SetCanQuit(false);  // a page can't close its own tab
    App::SetDebug(WebPage::Query("debug") == "1");
    Log::SetVerbose(App::Debug());  // the debug log's commentary in the console only for developers
    run.fixedFrames = WebPage::Query("frame") == "fixed";
    run.speed = QueryInt("speed", 1, 1, kMaxSpeed);
    if (run.speed > 1) run.fixedFrames = true;

    WindowOptions w;
    w.vsync = false;  // the browser paces the frames
    w.frameCap = 0;
    // No w.sound: the page has no threads, and opens its sound device after the first frame (Frame).
    std::string error;
    run.window = SdlBackend::Create(run.engine, w, error);
    if (!run.window) {
        Log::Write("Cannot draw in this page: " + error);
        return;
    }
    run.engine.AddEventSource(&gPageEvents);
    run.engine.AddEventSource(&run.script);
    WebPage::WatchVisibility(OnVisibility);

    std::string scene = WebPage::Query("scene");
    if (scene.empty() || !Engine::FindScene(scene)) {
        if (!scene.empty())
            Log::Write("Unknown scene \"" + Log::Excerpt(scene) + "\"; opening the home page");
        const SceneDefinition* first = Engine::FindScene(0);
        scene = first ? first->name : "Empty";
    }
    run.engine.LoadSceneNow(scene);
    emscripten_set_main_loop(Frame, 0, 0);
}
}  // namespace

// For the page's tests and benchmark: the run's state as JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* skybolt_report() {
    if (!gRun) return "{}";
    WebRun& run = *gRun;
    Report report;
    report.Set("scene", run.engine.ActiveSceneName());
    report.Set("frames", run.frames);
    report.Set("time", Time::TimeExact());
    report.Set("unscaledTime", Time::UnscaledTimeExact());
    report.Set("taps", run.taps);
    report.Set("pointerX", run.engine.Input().Pointer().x);
    report.Set("pointerY", run.engine.Input().Pointer().y);
    report.Set("storageLasting", WebStorage::Lasting());
    report.Set("renderer", run.window ? run.window->RendererName() : std::string("none"));
    const std::size_t n = std::min(run.frameMsCount, run.frameMs.size());
    std::array<float, 240> sorted = run.frameMs;
    std::sort(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(n));
    report.Set("frameMsMedian", n ? sorted[n / 2] : 0.0f);
    report.Set("frameMsWorst", n ? sorted[n - 1] : 0.0f);
    report.Set("storedName", run.settings.GetString(StoredKeys::PlayerName));
    report.Set("hidden", WebPage::Hidden());
    report.Set("online", Network::IsReachable());
    if (GameController* game = GameController::instance) report.Set("playerReady", game->playerReady);
    if (InputField* field = run.engine.Ui().Focused()) report.Set("focused", field->gameObject->Name());
    if (GameObject* player = run.engine.FindWithTag("Player")) {
        report.Set("playerX", player->transform.Position().x);
        report.Set("playerY", player->transform.Position().y);
    }
    WriteGameReport(report);
    run.report = report.ToJson();
    return run.report.c_str();
}

// For the page's tests: where the first active widget of that object name is, in page
// pixels ({"x","y","width","height"}), or "{}" when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* skybolt_widget_rect(const char* name) {
    if (!gRun || !gRun->window || !name) return "{}";
    Widget* widget = gRun->engine.Ui().FindWidget(name);
    if (!widget) return "{}";
    const Rect r = widget->ScreenRect();
    const Vector2 a = gRun->window->ViewportToWindow({r.x, r.y});
    const Vector2 b = gRun->window->ViewportToWindow({r.x + r.width, r.y + r.height});
    Report report;
    report.Set("x", a.x);
    report.Set("y", a.y);
    report.Set("width", b.x - a.x);
    report.Set("height", b.y - a.y);
    gRun->report = report.ToJson();
    return gRun->report.c_str();
}

// For the page's tests: plays an input script (the desktop's --input format), its times
// counted on the engine's unscaled clock. Returns 0 and logs the error when malformed.
extern "C" EMSCRIPTEN_KEEPALIVE int skybolt_play_script(const char* text) {
    if (!gRun) return 0;
    std::string error;
    if (!gRun->script.Parse(text ? text : "", error)) {
        Log::Write("Input script: " + error);
        return 0;
    }
    return 1;
}

int main() {
    RegisterScenes();
    DataFolder::SetOverride(kDataFolder);
    gRun = new WebRun();  // lives as long as the page
    WebStorage::Mount(kStorageRoot, Start);
    return 0;
}
