/*
 * Runs a controller's state machine on one object. Each frame Update binds the parameter slots,
 * enters the entry state if the controller is new, takes at most one transition, advances the
 * state's clock while firing due events, and writes the pose to the transform and the look.
 * Setters only change slots; the next Update reacts to them. Every entry into a state raises
 * serial, by which the event loop and the cached transition search notice the change. Offset and
 * rotation are written as differences, so game code can move the object too.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
// Parameter names, kept once for the life of the process so that slots can hold
// views of them and a freshly spawned animator reuses names it has seen.
std::string_view Intern(std::string_view name) {
    // Set nodes do not move when names are added, so views handed out earlier stay valid. The
    // transparent comparison looks up a view without building a string.
    static std::set<std::string, std::less<>> names;
    auto it = names.find(name);
    if (it == names.end()) it = names.emplace(name).first;
    return *it;
}

// A state of zero length has no pass to repeat, so it counts as played once even when marked as a
// loop.
bool Looping(const AnimState& s) { return s.loop && s.length > 0; }

template <class T>
bool Compare(T value, AnimCompare compare, T reference) {
    switch (compare) {
        case AnimCompare::Equals:
            return value == reference;
        case AnimCompare::NotEqual:
            return value != reference;
        case AnimCompare::Greater:
            return value > reference;
        case AnimCompare::Less:
            return value < reference;
    }
    return false;
}

// A shake that looks random but is a plain function of time, so it neither draws
// from the game's random sequence nor differs between runs.
Vector3 ShakeAt(double phase, Vector3 axes, float amplitude) {
    // The differing rates and offsets keep the axes out of step. One unit of phase is one full
    // swing along x, so at 20 per second a swing takes 0.05 s.
    constexpr double kTurn = 2 * 3.14159265358979;
    return {axes.x * amplitude * static_cast<float>(std::sin(kTurn * phase)),
            axes.y * amplitude * static_cast<float>(std::sin(kTurn * phase * 1.37 + 1.1)),
            axes.z * amplitude * static_cast<float>(std::sin(kTurn * phase * 0.71 + 2.3))};
}
}  // namespace

// ---- Parameters ----------------------------------------------------------------------------

void Animator::Rebind() const {
    // Declared parameters go first and in the controller's order, because conditions find their
    // slot by index. Names the controller does not declare are kept behind them, so their values
    // survive until a later controller wants them.
    AnimatorController* c = controller.get();
    bound = c;
    PoolVector<Slot> next;
    if (c) {
        c->Prepare();
        next.reserve(c->Parameters().size() + slots.size());
        for (const AnimParameter& p : c->Parameters()) {
            Slot& s = next.emplace_back();
            s.name = Intern(p.name);
            s.type = p.type;
            s.boolValue = p.type == AnimParamType::Bool && p.boolValue;
            s.intValue = p.intValue;
            s.floatValue = p.floatValue;
        }
    }
    // Values set before the controller arrived (or under a previous one) carry over.
    const std::size_t declared = next.size();
    for (const Slot& old : slots) {
        Slot* match = nullptr;
        for (std::size_t i = 0; i < declared; ++i)
            if (next[i].name == old.name) match = &next[i];
        if (!match) {
            next.push_back(old);
            continue;
        }
        // The count of firings is kept even when the types disagree and the value is dropped.
        match->fired = old.fired;
        if (match->type == old.type) {
            *match = old;
        } else {
            Log::Write("Animator on " + gameObject->Name() + ": parameter \"" + std::string(old.name) +
                       "\" was set as a " + AnimParamTypeName(old.type) + ", the controller has a " +
                       AnimParamTypeName(match->type));
            // The mismatch has just been logged, so MismatchOrNew need not log it again for this
            // slot.
            match->warned = true;
        }
    }
    slots = std::move(next);
    Changed();
}

Animator::Slot* Animator::WalkSlots(std::string_view name) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) {
            // Remembers an index and not the slot's address, since adding a parameter can move the
            // slots.
            recent[RecentIndex(name)] = {name.data(), i};
            return &slots[i];
        }
    return nullptr;
}

Animator::Slot* Animator::MismatchOrNew(Slot* found, std::string_view name, AnimParamType type) {
    // A slot of another type gives null, which makes the setters skip the write, and is logged
    // once per slot. An unknown name gets a new slot, so values may be set before a controller
    // arrives; Rebind carries them over.
    if (found) {
        if (!found->warned) {
            found->warned = true;
            Log::Write("Animator on " + gameObject->Name() + ": parameter \"" + std::string(name) +
                       "\" is a " + AnimParamTypeName(found->type) + ", not a " + AnimParamTypeName(type));
        }
        return nullptr;
    }
    Slot& s = slots.emplace_back();
    s.name = Intern(name);
    s.type = type;
    return &s;
}

void Animator::SetBool(std::string_view name, bool value) {
    // Only a real change counts, so code that sets the same value every frame does not force a new
    // search for transitions.
    if (Slot* s = SlotFor(name, AnimParamType::Bool); s && s->boolValue != value) {
        s->boolValue = value;
        Changed();
    }
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Slot* s = SlotFor(name, AnimParamType::Int); s && s->intValue != value) {
        s->intValue = value;
        Changed();
    }
}

void Animator::SetFloat(std::string_view name, float value) {
    // Compared bit for bit: a NaN set again is no change, and -0 set over 0 is one.
    if (Slot* s = SlotFor(name, AnimParamType::Float);
        s && std::memcmp(&s->floatValue, &value, sizeof value) != 0) {
        s->floatValue = value;
        Changed();
    }
}

void Animator::SetTrigger(std::string_view name) {
    if (Slot* s = SlotFor(name, AnimParamType::Trigger)) {
        if (!s->boolValue) Changed();
        s->boolValue = true;
        // Counts every call, while the pending flag is only on or off: two calls before a
        // transition raise the count by 2 but leave one trigger to use up.
        ++s->fired;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (Slot* s = SlotFor(name, AnimParamType::Trigger); s && s->boolValue) {
        // Only the pending flag is cleared; the count of firings stays.
        s->boolValue = false;
        Changed();
    }
}

bool Animator::GetBool(std::string_view name) const {
    const Slot* s = FindSlot(name);
    // A pending trigger reads as true here as well. A missing name or another type reads as false.
    return s && (s->type == AnimParamType::Bool || s->type == AnimParamType::Trigger) && s->boolValue;
}

int Animator::GetInteger(std::string_view name) const {
    const Slot* s = FindSlot(name);
    return s && s->type == AnimParamType::Int ? s->intValue : 0;
}

float Animator::GetFloat(std::string_view name) const {
    const Slot* s = FindSlot(name);
    return s && s->type == AnimParamType::Float ? s->floatValue : 0.0f;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const Slot* s = FindSlot(name);
    return s && s->type == AnimParamType::Trigger && s->boolValue;
}

int Animator::TriggerCount(std::string_view name) const {
    const Slot* s = FindSlot(name);
    return s ? s->fired : 0;
}

bool Animator::HasParameter(std::string_view name) const { return FindSlot(name) != nullptr; }

// ---- States --------------------------------------------------------------------------------

bool Animator::Play(std::string_view stateName) {
    // Slots must match the controller before a state is entered. Playing the current state
    // restarts it, and no conditions are checked or triggers used up. An unknown name leaves the
    // current state running.
    BindSlots();
    const int index = controller ? controller->FindState(stateName) : -1;
    if (index < 0) {
        Log::Write("Animator on " + gameObject->Name() + ": no state \"" + std::string(stateName) + "\"");
        return false;
    }
    Enter(index);
    return true;
}

std::string_view Animator::CurrentState() const {
    // After a controller swap the old index means nothing, so the name is empty until a state of
    // the new controller is entered.
    if (!controller || stateOf != controller.get() || state < 0) return {};
    return controller->State(state).name;
}

void Animator::Enter(int stateIndex) {
    // The index must be valid in the current controller. Time starts over with previous at -1, so
    // that events at time 0 still fire, and clearing applied forces the pose to be written. The
    // applied offset and rotation are left alone: Apply needs them to take out what the last state
    // added.
    stateOf = controller.get();
    state = stateIndex;
    currentState = &stateOf->State(stateIndex);
    ++serial;
    elapsed = 0;
    normalized = 0;
    previous = -1;
    advanced = false;
    shownFrame = -1;
    applied = false;
}

bool Animator::ExitReached(const AnimState& s, float exitTime) const {
    if (!Looping(s)) return normalized >= exitTime;
    // A loop leaves only in the frame a pass crosses the exit time.
    if (normalized < exitTime) return false;
    // The latest crossing of the exit time must lie within the last step. With exit time 0.8, a
    // step from 1.7 to 1.9 gives 1.8 and leaves; the next, from 1.9 to 2.1, still gives 1.8 and
    // does not.
    const double crossing = exitTime + std::floor(normalized - exitTime);
    return crossing > previous;
}

bool Animator::Holds(const AnimTransition& t, const AnimState& from) const {
    if (t.toIndex < 0) return false;
    // Exit times apply only to a state's own transitions; one from any state ignores them.
    if (t.exitTime >= 0 && t.fromIndex >= 0 && !ExitReached(from, t.exitTime)) return false;
    for (const AnimCondition& c : t.conditions) {
        if (c.index < 0) return false;
        const Slot& s = slots[static_cast<std::size_t>(c.index)];
        switch (c.type) {
            case AnimParamType::Trigger:
                // Triggers are only looked at here. TryTransition clears them once a transition is
                // taken, so a transition that fails on another condition leaves them pending.
                if (!s.boolValue) return false;
                break;
            case AnimParamType::Bool:
                if (s.boolValue != c.boolValue) return false;
                break;
            case AnimParamType::Int:
                if (!Compare(s.intValue, c.compare, c.intValue)) return false;
                break;
            case AnimParamType::Float:
                if (!Compare(s.floatValue, c.compare, c.floatValue)) return false;
                break;
        }
    }
    return true;
}

bool Animator::ExitTimesPassed(const AnimState& s) const {
    // Exit times go by with the clock: a loop crosses them again every pass, a state
    // that plays once stays past them once it has reached the last.
    return s.latestExit < 0 || (!Looping(s) && normalized >= s.latestExit);
}

void Animator::TryTransition(const AnimatorController& c) {
    const AnimState& current = *currentState;
    // Nothing found when last looked, and nothing it reads has moved since.
    if (checked && checkedParams == paramsVersion && checkedSerial == serial) return;
    const AnimTransition* taken = nullptr;
    // Transitions from any state are tried before the state's own, and in each list the first that
    // holds wins, so list order is priority.
    for (const AnimTransition* any : c.AnyStateTransitions()) {
        const AnimTransition& t = *any;
        if (!t.canTransitionToSelf && t.toIndex == state) continue;
        if (Holds(t, current)) {
            taken = &t;
            break;
        }
    }
    if (!taken) {
        for (const AnimTransition* own : current.transitions) {
            const AnimTransition& t = *own;
            if (Holds(t, current)) {
                taken = &t;
                break;
            }
        }
    }
    if (!taken) {
        // A failed search may be remembered only if time alone cannot change the result. For a
        // state played once with its latest exit time at 0.9, a failure at 0.5 is searched again
        // next frame, one at 0.95 is not.
        checked = ExitTimesPassed(current);
        checkedParams = paramsVersion;
        checkedSerial = serial;
        return;
    }
    for (const AnimCondition& cond : taken->conditions)
        if (cond.type == AnimParamType::Trigger) {
            slots[static_cast<std::size_t>(cond.index)].boolValue = false;
            Changed();
        }
    Enter(taken->toIndex);
}

void Animator::Advance(const AnimatorController& c, float dt, std::shared_ptr<AnimatorController>& keep) {
    const AnimState& s = *currentState;
    // The first step after entering counts from before 0, so an event placed at 0 is due.
    previous = advanced ? normalized : -1;
    advanced = true;
    elapsed += dt;
    // A state without length is finished after its first step, which makes its events up to 1 due
    // together.
    normalized = s.length > 0 ? elapsed / s.length : 1;

    const bool loop = Looping(s);
    // Events are in time order: a state played once has nothing left after its last.
    if (s.events.empty() || (!loop && previous >= s.events.back().at)) return;
    // Remembered so that a call which enters a state, even this same one, ends the loop over the
    // old state's events.
    const unsigned mine = serial;
    for (const AnimEvent& e : s.events) {
        bool due;
        // In a loop the event's latest crossing must be new: at 0.25, a step from 0.9 to 1.3
        // crosses 1.25 and fires. A step that spans several passes still fires it once.
        if (loop)
            due = normalized >= e.at && e.at + std::floor(normalized - e.at) > previous;
        else
            due = e.at > previous && e.at <= normalized;
        if (!due || !e.call) continue;
        if (!keep) keep = controller;
        e.call(*this);
        // The call may have changed the state, the controller or this object's life.
        if (serial != mine || controller.get() != &c || !IsActiveAndEnabled()) return;
    }
}

void Animator::Apply(const AnimatorController& c, float t) {
    const AnimState& s = *currentState;
    applied = true;
    appliedAt = t;
    appliedShakeScale = AnimComfort::shakeScale;
    appliedSteadyFlashes = AnimComfort::steadyFlashes;

    // The last effect per channel whose window has begun, else the channel's first.
    const AnimEffect* win[kAnimChannelCount] = {};
    // With offset windows 0 to 0.3 and 0.5 to 1, the first still wins at 0.4 and holds its end
    // value. A later entry in the list beats an earlier one, so a sequence must be listed in order
    // of start.
    for (const AnimEffect& e : s.effects) {
        const auto ch = static_cast<std::size_t>(e.channel);
        if (!win[ch] || e.start <= t) win[ch] = &e;
    }
    auto value = [&](AnimChannel ch) {
        const AnimEffect& e = *win[static_cast<std::size_t>(ch)];
        return e.flash && AnimComfort::steadyFlashes ? AnimValue::Lerp(e.from, e.to, 0.5f) : e.Evaluate(t);
    };
    auto has = [&](AnimChannel ch) { return win[static_cast<std::size_t>(ch)] != nullptr; };

    Transform& tr = transform();
    Vector3 offset = has(AnimChannel::Offset) ? value(AnimChannel::Offset).AsVector() : Vector3{};
    if (has(AnimChannel::Shake)) {
        const AnimEffect& shake = *win[static_cast<std::size_t>(AnimChannel::Shake)];
        // Uses the unwrapped clock, so the shake runs on smoothly across loop passes and after a
        // state has finished.
        offset += ShakeAt(elapsed * shake.frequency, shake.axes,
                          value(AnimChannel::Shake).x * AnimComfort::shakeScale);
    }
    // Going from an offset of 2 to one of 3 moves the object by 1, and whatever game code added in
    // between is kept.
    if (offset != appliedOffset) {
        tr.SetLocalPosition(tr.LocalPosition() + (offset - appliedOffset));
        appliedOffset = offset;
    }
    const float rotation = has(AnimChannel::Rotation) ? value(AnimChannel::Rotation).x : 0.0f;
    if (rotation != appliedRotation) {
        tr.SetLocalRotation(tr.LocalRotation() + (rotation - appliedRotation));
        appliedRotation = rotation;
    }
    // Scale is written whole from the rest scale, not as a difference. A state without a scale
    // effect goes back to rest, and a controller that never animates scale leaves the object's
    // scale to game code.
    if (c.AnimatesScale()) {
        const Vector3 f = has(AnimChannel::Scale) ? value(AnimChannel::Scale).AsVector() : Vector3{1, 1, 1};
        const Vector3 scale{restScale.x * f.x, restScale.y * f.y, restScale.z * f.z};
        if (scale != writtenScale) {
            tr.SetLocalScale(scale);
            writtenScale = scale;
        }
    }
    if (c.AnimatesTint() && look.setColor) {
        Color color = has(AnimChannel::Tint) ? value(AnimChannel::Tint).AsColor() : restColor;
        // An alpha effect overrides the alpha of the tint or rest colour and leaves its other
        // parts.
        if (has(AnimChannel::Alpha)) color.a = value(AnimChannel::Alpha).x;
        if (color != writtenColor) {
            writtenColor = color;
            look.setColor(color);
        }
    }
    if (!s.sprites.empty() && look.setSprite) {
        const int n = static_cast<int>(s.sprites.size());
        // With 4 sprites, t = 0.6 shows frame 2. At t = 1 the product is 4, one past the end,
        // hence the limit to the last frame.
        const int frame = std::min(static_cast<int>(t * static_cast<float>(n)), n - 1);
        if (frame != shownFrame) {
            shownFrame = frame;
            look.setSprite(s.sprites[static_cast<std::size_t>(frame)]);
        }
    }
}

// ---- Lifecycle -----------------------------------------------------------------------------

void Animator::SetLook(Look newLook) {
    look = std::move(newLook);
    shownFrame = -1;
    applied = false;
    // Before Awake the rest colour is left for Awake to read. A look handed in later has its
    // current colour taken as the new rest colour.
    if (awake) {
        restColor = look.getColor ? look.getColor() : Color::White();
        writtenColor = restColor;
    }
}

void Animator::Awake() {
    Component::Awake();
    awake = true;
    // Rest values must be read before any pose is written, or an animated scale would become the
    // base of later ones.
    restScale = transform().LocalScale();
    writtenScale = restScale;
    restColor = look.getColor ? look.getColor() : Color::White();
    writtenColor = restColor;
    BindSlots();
    // A state already entered by an earlier Play on this controller is kept.
    if (controller && controller->StateCount() > 0 && stateOf != controller.get())
        Enter(controller->EntryState());
}

void Animator::OnEnable() {
    Component::OnEnable();
    // The first enabling has nothing to restore.
    if (!wasDisabled) return;
    wasDisabled = false;
    if (objectWentInactive) {
        // Whoever reactivated it has placed it; what we had added is no longer there to undo.
        appliedOffset = {};
        appliedRotation = 0;
    }
    // Unless told to keep its state, a re-enabled animator starts over from the entry state.
    if (!keepStateOnDisable && controller && controller->StateCount() > 0) {
        BindSlots();
        Enter(controller->EntryState());
    }
    shownFrame = -1;
    applied = false;
}

void Animator::OnDisable() {
    Component::OnDisable();
    wasDisabled = true;
    // Tells a deactivated object from an animator switched off alone. In the second case the
    // object still carries the added offset and rotation, so OnEnable must not forget them.
    objectWentInactive = !gameObject->ActiveInHierarchy();
}

void Animator::Update() {
    Component::Update();
    BindSlots();
    const AnimatorController* c = controller.get();
    if (!c) return;
    if (stateOf != c) {
        if (c->StateCount() == 0) return;
        Enter(c->EntryState());
    }

    const float dt = (unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * speed;
    // While time stands still no transition, event or pose runs; parameters set meanwhile take
    // effect when it moves again.
    if (dt <= 0) return;
    // Runs before Advance, so a newly entered state gets this frame's time step, and exit times
    // are judged on the step made last frame.
    TryTransition(*c);
    // Taken by the first event call and held to the end of the frame: an event may swap
    // the controller out from under us.
    std::shared_ptr<AnimatorController> keep;
    Advance(*c, dt, keep);
    if (controller.get() != c || !IsActiveAndEnabled()) return;
    // Read again after Advance, since an event may have entered another state; its pose is then
    // shown this frame.
    const AnimState& st = *currentState;
    // A loop at 2.3 passes shows the pose at 0.3, while a state played once stays at 1.
    const float t =
        static_cast<float>(Looping(st) ? normalized - std::floor(normalized) : std::min(normalized, 1.0));
    // The pose is a function of the state's time alone, but for a shake (the clock) and
    // the players' comfort choices; a finished state's pose is written once.
    if (applied && t == appliedAt && !st.shakes && AnimComfort::shakeScale == appliedShakeScale &&
        AnimComfort::steadyFlashes == appliedSteadyFlashes)
        return;
    Apply(*c, t);
}
