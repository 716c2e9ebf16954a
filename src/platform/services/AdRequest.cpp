#include "platform/services/AdRequest.h"

#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

void AdRequest::Deliver(State& s, ShowResult result) {
    if (s.done) {
        Log::Write("Advertisement \"" + s.placement + "\" reported again (" + ShowResultName(result) +
                   "); ignored");
        return;
    }
    s.done = true;
    if (!s.owner) {
        Log::Write("Advertisement \"" + s.placement + "\" reported after its scene was left; ignored");
        return;
    }
    // The action may start the next request, which replaces this state.
    Action act = std::move(s.act);
    act(result);
}

void AdRequest::Show(Component* owner, std::string_view placement, Action act) {
    auto s = std::make_shared<State>();
    s->placement = std::string(placement);
    s->owner = owner;
    s->act = std::move(act);
    state = s;
    // The handler keeps the state alive on its own, so a late report still finds it.
    AdService::Current().Show(placement, [s](ShowResult result) { Deliver(*s, result); });
}

void AdRequest::Watch(float dt) {
    if (!Waiting()) return;
    if (AdService::Current().IsShowing()) {
        state->silent = 0;
        return;
    }
    state->silent += dt;
    if (state->silent < kSilence) return;
    Log::Write("Advertisement \"" + state->placement + "\" never reported; going on as failed");
    std::shared_ptr<State> s = state;
    Deliver(*s, ShowResult::Failed);
}
