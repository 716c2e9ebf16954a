#pragma once
#include <cstdint>
#include <memory>

#include "autopilot/Autopilot.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/input/EventSource.h"

class GameObject;
class SettingsStore;

// The home page's attract mode. Left alone for `idleSeconds`, the home page gives way
// to a pilot run with the title and "Tap to play" over it; any tap or key brings the
// home page back. The demo plays on a scratch copy of the settings, so nothing it does
// (scores, statistics, achievements, a free potion used up) reaches the player's store.
//
// Add it as an event source after the window's own, so that it sees a person's input
// before the pilot's.
class AttractMode : public EventSource {
public:
    static constexpr float kIdleSeconds = 30;

    explicit AttractMode(float idleSeconds = kIdleSeconds);
    ~AttractMode() override;

    void Poll(InputSystem& input) override;
    bool Playing() const { return playing; }

private:
    void Start();
    void Stop();
    void ShowTitle();

    float idleSeconds;
    double idleSince = -1;
    bool playing = false;
    bool returning = false;
    std::uint64_t demos = 0;
    SettingsStore* real = nullptr;
    std::unique_ptr<SettingsStore> scratch;
    std::unique_ptr<Autopilot> pilot;
    Ref<GameObject> title;
};
