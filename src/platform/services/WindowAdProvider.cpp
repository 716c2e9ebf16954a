/*
 * Plays an advertisement as a panel of engine widgets, one show at a time. Show checks readiness,
 * resets the clock, builds the panel and poses its first frame; each Update then advances the
 * clock and calls Animate, until time runs out, a close was requested or the panel is gone. All
 * three lead to End, which takes the panel down before it reports. Widgets are held through weak
 * handles, checked before each use, because the engine may destroy them first.
 */
#include "platform/services/WindowAdProvider.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetKit.h"

namespace {
using WidgetKit::AddText;
using WidgetKit::UiObject;

// Above every canvas the game makes.
constexpr int kAdCanvasOrder = 10000;
// The width the showcase is laid out for: the hills span it, the progress bar leaves 40 units free
// at either side, and Animate wraps the movers around it.
constexpr float kWidth = 1280;
// The close button's corner, right of the title banner. The countdown waits there for it,
// then moves under it.
constexpr float kCloseTop = 16;
constexpr float kCloseHeight = 56;
constexpr Vector2 kCountdownAlone{-20, 24};
// 16 + 56 + 6 = 78, six units below the button's lower edge.
constexpr Vector2 kCountdownUnderClose{-20, kCloseTop + kCloseHeight + 6};

// The showcase's pictures let presses through; the background and the close button take them.
Image* Picture(GameObject* o, std::string_view sprite, Color color = {1, 1, 1, 1}, bool blocks = false) {
    Image* image = WidgetKit::AddImage(o, sprite, color);
    image->raycastTarget = blocks;
    return image;
}
}  // namespace

// The close button's listener captures this provider, so a panel still on screen is destroyed
// along with it. With no engine left there is nothing to ask.
WindowAdProvider::~WindowAdProvider() {
    if (Engine::TryCurrent())
        if (GameObject* p = panel.Get()) Engine::Current().Destroy(p);
}

void WindowAdProvider::Initialize(std::string_view gameId, bool) {
    if (gameId.empty()) {
        Log::Write("Ad service: an empty game identifier was ignored");
        return;
    }
    initialized = true;
}

// False during a show too, so a second show can't replace the running one's handler or clock.
bool WindowAdProvider::IsReady(std::string_view which) const {
    const bool known = which.empty() || which == "video" || which == "rewardedVideo";
    return initialized && known && !showing && Engine::TryCurrent() != nullptr;
}

void WindowAdProvider::Show(std::string_view which) { Show(which, nullptr); }

void WindowAdProvider::Show(std::string_view which, ResultHandler onResult) {
    const std::string name(which.empty() ? "video" : which);
    // A refusal returns before any field is written, so a show already on screen plays on
    // undisturbed.
    if (!IsReady(name)) {
        // Tests the same conditions as IsReady one by one; once the first three are ruled out,
        // only an unknown placement is left.
        const char* why = !initialized            ? "the service is not initialised"
                          : showing               ? "another advertisement is on screen"
                          : !Engine::TryCurrent() ? "there is no window to show it in"
                                                  : "the placement is unknown";
        Log::Write("Ad placement \"" + name + "\" failed: " + why);
        if (onResult) onResult(ShowResult::Failed);
        return;
    }
    placement = name;
    handler = std::move(onResult);
    showing = true;
    closeRequested = false;
    elapsed = 0;
    const bool rewarded = placement == "rewardedVideo";
    // Both times are copied here, so changing the public settings during a show affects the next
    // one only.
    length = rewarded ? rewardedLength : videoLength;
    closeAfter = rewarded ? rewardedCloseAfter : videoSkipAfter;
    BuildPanel();
    // Poses the panel at time 0, so it doesn't wait for the first Update with an empty countdown
    // and unplaced movers.
    Animate();
}

bool WindowAdProvider::CanClose() const { return showing && elapsed >= closeAfter; }

// Only leaves a request for the next Update, so the panel isn't destroyed from inside its own
// button's click.
void WindowAdProvider::Close() {
    if (CanClose()) closeRequested = true;
}

void WindowAdProvider::Update(float dt) {
    if (!showing) return;
    // Checked before the clock, so a lost panel reports Failed even when a close was requested or
    // the time would have run out this frame.
    if (!panel) {
        Log::Write("Ad placement \"" + placement + "\" failed: its panel went away while it played");
        End(ShowResult::Failed);
        return;
    }
    if (closeRequested) {
        // Judged on the time before this frame is added: a close at 6 of 12 seconds is Skipped.
        End(elapsed >= length ? ShowResult::Finished : ShowResult::Skipped);
        return;
    }
    // A negative frame time counts as 0, so the clock never runs back.
    elapsed += dt > 0 ? dt : 0;
    if (elapsed >= length) {
        End(ShowResult::Finished);
        return;
    }
    Animate();
}

// Shared end of every show that started. It resets the state first and calls the handler last,
// when IsReady can be true again.
void WindowAdProvider::End(ShowResult result) {
    if (Engine::TryCurrent())
        if (GameObject* p = panel.Get()) Engine::Current().Destroy(p);
    panel = nullptr;
    movers.clear();
    showing = false;
    closeRequested = false;
    // The handler may show the next advertisement, so this show is over before it runs.
    ResultHandler done = std::move(handler);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    handler = nullptr;
    if (done) done(result);
}

// Needs a running engine, which Show has confirmed through IsReady. Later children are added after
// earlier ones, from the background up to the close button.
void WindowAdProvider::BuildPanel() {
    Engine& engine = Engine::Current();
    GameObject* root = engine.CreateObject("AdPanel");
    engine.KeepOnLoad(root);
    root->AddComponent<Canvas>()->sortingOrder = kAdCanvasOrder;
    panel = root;

    // The whole window: it takes every press, so nothing behind the advertisement reacts.
    GameObject* back = WidgetKit::UiStretch(root, "AdBackground");
    Picture(back, "sky", {1, 1, 1, 1}, true);

    movers.clear();
    const struct {
        const char* sprite;
        Vector2 size;
        float x, y, speed, bob;
    } scenery[] = {
        {"cloud_1", {220, 110}, 900, 120, -40, 0},       {"cloud_2", {180, 90}, 300, 200, -55, 0},
        {"cloud_3", {240, 120}, 1250, 260, -35, 0},      {"hills", {kWidth, 200}, 0, 520, 0, 0},
        {"mine_spiked", {80, 80}, 1100, 300, -150, 30},  {"mine_poison", {80, 80}, 1500, 470, -150, 24},
        {"flying_bomb", {110, 60}, 1800, 380, -230, 10}, {"laser_bolt", {90, 24}, 320, 380, 520, 0},
        {"laser_bolt", {90, 24}, 720, 380, 520, 0},
    };
    int index = 0;
    for (const auto& s : scenery) {
        GameObject* o = UiObject(root, "AdShowcase" + std::to_string(index++), {0, 0}, {s.x, s.y}, s.size);
        Picture(o, s.sprite);
        // The index has already been incremented, so the phases run from 1 to 9 and the bobbing
        // pieces don't rise and fall together.
        movers.push_back(
            {o->GetComponent<RectTransform>(), s.x, s.y, s.speed, s.bob, static_cast<float>(index)});
    }

    // The pilot on its rocket pack, bobbing as if tapped up and falling back.
    GameObject* hero = UiObject(root, "AdPilot", {0, 0}, {200, 330}, {120, 150});
    Picture(UiObject(hero, "AdFlame", {0.5f, 1}, {-22, 40}, {34, 60}), "thruster_flame");
    Picture(UiObject(hero, "AdPack", {0.5f, 0.5f}, {-26, 10}, {50, 80}), "rocket_pack");
    Picture(UiObject(hero, "AdBody", {0.5f, 0.5f}, {0, 22}, {70, 100}), "player_body");
    Picture(UiObject(hero, "AdHead", {0.5f, 0}, {0, 0}, {66, 66}), "player_head");
    Picture(UiObject(hero, "AdGun", {0.5f, 0.5f}, {42, 18}, {70, 30}), "gun");
    // The parts are children of this object, so moving its rectangle alone carries them all.
    pilot = hero->GetComponent<RectTransform>();

    GameObject* banner = UiObject(root, "AdBanner", {0.5f, 0}, {0, 24}, {760, 120});
    Picture(banner, "ui_panel", {0.1f, 0.14f, 0.3f, 0.82f});
    AddText(UiObject(banner, "AdTitle", {0.5f, 0}, {0, 8}, {740, 64}), "SKYBOLT", 54, {1, 0.84f, 0.3f, 1},
            TextAnchor::MiddleCenter, true);
    const bool rewarded = placement == "rewardedVideo";
    AddText(UiObject(banner, "AdTagline", {0.5f, 1}, {0, -10}, {740, 40}),
            rewarded ? "Watch to the end for your reward" : "Tap to fly. Shoot what comes. Beat six bosses.",
            24, {1, 1, 1, 1}, TextAnchor::MiddleCenter, false);

    AddText(UiObject(root, "AdNotice", {0, 0}, {20, 14}, {300, 30}), "Advertisement", 20, {1, 1, 1, 0.85f},
            TextAnchor::UpperLeft, true);
    countdown = AddText(UiObject(root, "AdCountdown", {1, 0}, kCountdownAlone, {240, 40}), "", 22,
                        {1, 1, 1, 1}, TextAnchor::MiddleRight, true);

    GameObject* bar = UiObject(root, "AdProgress", {0.5f, 1}, {0, -16}, {kWidth - 80, 14});
    Picture(bar, "", {0, 0, 0, 0.45f});
    GameObject* fill = WidgetKit::UiStretch(bar, "AdProgressFill");
    progress = Picture(fill, "", {1, 0.84f, 0.3f, 1});
    progress->fillAmount = 0;

    GameObject* close = UiObject(root, "AdCloseButton", {1, 0}, {-20, kCloseTop}, {150, kCloseHeight});
    WidgetKit::AddButton(close, "ui_button", "Close", 24, {0.85f, 0.3f, 0.3f, 1})
        ->onClick.AddListener([this] { Close(); });
    // Stays hidden until Animate finds that CanClose holds.
    close->SetActive(false);
    closeButton = close;
}

// Works out each position from the elapsed time rather than from the last frame, so uneven frames
// cause no drift.
void WindowAdProvider::Animate() {
    const float t = elapsed;
    for (Mover& m : movers) {
        RectTransform* r = m.rect.Get();
        if (!r) continue;
        // Wrap around the window so the showcase never runs dry.
        const float w = r->sizeDelta.x;
        // One lap is the window plus the sprite's own width, so a sprite leaves fully before it
        // returns. For mine_spiked at 10 s: 1100 - 1500 + 80 = -320, plus the period 1360 gives
        // 1040, so it is placed at 960.
        const float period = kWidth + w;
        float x = std::fmod(m.startX + m.speed * t + w, period);
        // std::fmod keeps the sign of its first argument, so leftward movers need this to land in
        // range.
        if (x < 0) x += period;
        r->anchoredPosition = {x - w, m.y + m.bob * std::sin(2.0f * t + m.phase)};
    }
    if (RectTransform* p = pilot.Get()) {
        // A tap lifts, gravity pulls: a saw-tooth arc every 0.8 s.
        const float phase = std::fmod(t, 0.8f) / 0.8f;
        // Half a sine wave per arc: 330 at the start, 270 at 0.4 s, and back to 330.
        p->anchoredPosition = {200, 330 - 60 * std::sin(phase * 3.14159f)};
    }
    // A length of 0 would divide by zero, so the bar shows full instead.
    if (Image* fill = progress.Get()) fill->fillAmount = length > 0 ? std::fmin(1.0f, elapsed / length) : 1;
    // The ActiveSelf test makes this a single change: the button appears and the countdown moves
    // out of its place together.
    if (GameObject* close = closeButton.Get())
        if (!close->ActiveSelf() && CanClose()) {
            close->SetActive(true);
            if (Text* c = countdown.Get())
                c->gameObject->GetComponent<RectTransform>()->anchoredPosition = kCountdownUnderClose;
        }
    if (Text* c = countdown.Get()) {
        char buf[48];
        // Rounded up, so 0 doesn't show while time remains: with closeAfter 5, 1.2 s in reads
        // "Close in 4"; later, 5.5 s into 12 reads "7", the time left to the end.
        if (!CanClose())
            std::snprintf(buf, sizeof buf, "Close in %d", static_cast<int>(std::ceil(closeAfter - elapsed)));
        else
            std::snprintf(buf, sizeof buf, "%d", static_cast<int>(std::ceil(length - elapsed)));
        c->SetText(buf);
    }
}
