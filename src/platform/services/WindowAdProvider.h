#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/services/AdService.h"

class GameObject;
class Image;
class Text;
class RectTransform;

// Our own advertisement for the window: a full-window panel drawn with the engine's
// widgets over everything else, showing a short animated showcase of the game (the
// pilot bobbing on its rocket pack, bolts flying at drifting mines, clouds passing),
// a progress bar and a close button. It runs on unscaled time, so it plays while the
// game behind it is paused.
//
// Results, one per show, delivered from Update:
// - Finished: watched to the end (the panel closes by itself).
// - Skipped: closed early. "video" can be closed after `videoSkipAfter` seconds;
//   "rewardedVideo" can be closed at any time but then reports Skipped, so it reports
//   Finished only when watched whole.
// - Failed: it cannot be shown (not initialised, an unknown placement, another show
//   still on screen, no engine to draw it) or its panel went away while it played.
//   A show that cannot start reports at once, inside Show.
//
// The panel survives scene loads, so a show started just before one still reports.
class WindowAdProvider final : public AdService {
public:
    float videoLength = 12;        // seconds of the "video" showcase
    float videoSkipAfter = 5;      // the close button of "video" appears then
    float rewardedLength = 15;     // seconds of the "rewardedVideo" showcase
    float rewardedCloseAfter = 1;  // closing it early forfeits the reward

    ~WindowAdProvider() override;

    void Initialize(std::string_view gameId, bool testMode) override;
    bool IsReady(std::string_view placement = {}) const override;
    void Show(std::string_view placement) override;
    void Show(std::string_view placement, ResultHandler handler) override;
    void Update(float unscaledDeltaTime) override;
    bool IsShowing() const override { return showing; }

    // The close button's action (also for tests): ends the show as skipped, or as
    // finished once it has played to the end. Ignored before the button shows.
    void Close();
    bool CanClose() const;
    float Elapsed() const { return elapsed; }
    float Length() const { return length; }
    const std::string& Placement() const { return placement; }
    // The panel's root object while a show is on screen.
    GameObject* Panel() const { return panel.Get(); }

private:
    struct Mover {
        Ref<RectTransform> rect;
        float startX, y, speed, bob, phase;
    };

    void BuildPanel();
    void Animate();
    void End(ShowResult result);

    bool initialized = false;
    bool showing = false;
    bool closeRequested = false;
    std::string placement;
    float elapsed = 0;
    float length = 0;
    float closeAfter = 0;
    ResultHandler handler;
    Ref<GameObject> panel;
    Ref<GameObject> closeButton;
    Ref<Image> progress;
    Ref<Text> countdown;
    Ref<RectTransform> pilot;
    std::vector<Mover> movers;
};
