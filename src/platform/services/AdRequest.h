#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/services/AdService.h"

class Component;

// One advertisement shown on behalf of a component, with the guards a result handler
// needs whatever the provider does: the result acts once (a second report is logged and
// ignored), only while the component lives (a report after its scene was left is logged
// and ignored), and a show whose provider stopped showing without reporting counts as
// failed after `kSilence` seconds of unscaled time.
class AdRequest {
public:
    using Action = std::function<void(ShowResult)>;
    static constexpr float kSilence = 1.5f;

    // Asks the current service to show `placement`; `act` receives its result.
    void Show(Component* owner, std::string_view placement, Action act);
    // True from Show until the result has acted (or was given up on).
    bool Waiting() const { return state && !state->done; }
    // Once a frame, with the unscaled frame time.
    void Watch(float unscaledDeltaTime);

private:
    struct State {
        bool done = false;
        float silent = 0;
        std::string placement;
        Ref<Component> owner;
        Action act;
    };
    static void Deliver(State& s, ShowResult result);

    std::shared_ptr<State> state;
};
