#pragma once
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimEffect.h"
#include "platform/core/BlockPool.h"

class Animator;

enum class AnimParamType : unsigned char { Bool, Int, Float, Trigger };
enum class AnimCompare : unsigned char { Equals, NotEqual, Greater, Less };

const char* AnimParamTypeName(AnimParamType type);

// A declared parameter and its value when an animator starts.
struct AnimParameter {
    std::string name;
    AnimParamType type = AnimParamType::Bool;
    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0;
};

// One test on a parameter. A trigger condition holds while the trigger is set and
// consumes it when its transition is taken.
struct AnimCondition {
    std::string parameter;
    AnimParamType type = AnimParamType::Bool;
    AnimCompare compare = AnimCompare::Equals;
    bool boolValue = true;
    int intValue = 0;
    float floatValue = 0;
    int index = -1;  // the parameter's slot, resolved by Prepare (-1: never holds)

    static AnimCondition Trigger(std::string_view name);
    static AnimCondition Bool(std::string_view name, bool value);
    static AnimCondition Int(std::string_view name, AnimCompare compare, int value);
    static AnimCondition Float(std::string_view name, AnimCompare compare, float value);
};

// A call into game code at a point of a state: the template binds it to a
// component's operation, found from the animator it is handed
// (e.g. `a.GetComponent<Explosion>()->Destroy()`).
struct AnimEvent {
    float time = 1;  // normalised state time, or seconds when `inSeconds`
    bool inSeconds = false;
    std::function<void(Animator&)> call;
    float at = 1;  // normalised time, resolved by Prepare
};

// A move from one state (or from any state) to another, taken in the first frame
// its conditions all hold and, with an exit time, once the state has played that far.
struct AnimTransition {
    std::string from;  // empty: any state
    std::string to;
    std::vector<AnimCondition> conditions;
    // Normalised time of the source state before which the transition waits; below 0: none.
    // A looping state leaves only as a pass crosses it (so a loop finishes its pass).
    float exitTime = -1;
    // Any-state transitions only: whether it may restart the state it leads to. A trigger
    // restarting its own state (a second hit flash) wants this; a bool condition does not.
    bool canTransitionToSelf = true;

    AnimTransition& When(AnimCondition condition) {
        conditions.push_back(std::move(condition));
        return *this;
    }
    AnimTransition& WithExitTime(float normalisedTime = 1) {
        exitTime = normalisedTime;
        return *this;
    }
    AnimTransition& NotToSelf() {
        canTransitionToSelf = false;
        return *this;
    }

    int fromIndex = -1;  // resolved by Prepare; -1 for any state
    int toIndex = -1;    // -1: unknown target, never taken
};

// A named pose over time. Length 0 means a held pose: it is at its end at once
// (effects show their `to`, its events fire on its first frame).
struct AnimState {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    // Sprites shown by the object's sprite renderer, spread evenly over the state
    // (one entry: a still sprite). Empty: the state keeps the sprite shown.
    std::vector<std::string> sprites;
    std::vector<AnimEffect> effects;
    std::vector<AnimEvent> events;

    AnimState& Sprite(std::string_view sprite) {
        sprites.emplace_back(sprite);
        return *this;
    }
    AnimState& Effect(AnimEffect effect) {
        effects.push_back(effect);
        return *this;
    }
    AnimState& At(float normalisedTime, std::function<void(Animator&)> call) {
        events.push_back({normalisedTime, false, std::move(call)});
        return *this;
    }
    AnimState& AtSeconds(float seconds, std::function<void(Animator&)> call) {
        events.push_back({seconds, true, std::move(call)});
        return *this;
    }

    // Resolved by Prepare.
    std::vector<const AnimTransition*, PoolAllocator<const AnimTransition*>> transitions;  // its own
    float latestExit = -1;  // the latest exit time of its own transitions; below 0: none waits
    bool shakes = false;    // a shake moves with the clock, not only with the state's time
    bool flashes = false;
};

// The state machine a template describes once and every copy of the template
// shares (the animators hold a shared pointer); only parameter values and the
// current state live in each Animator. Build it, then hand it to animators; the
// first animator that runs it calls Prepare, after which it is read-only.
//
// References returned by AddState and the Add*Transition calls stay valid while
// more states and transitions are added.
class AnimatorController {
public:
    explicit AnimatorController(std::string controllerName = "Animator") : name(std::move(controllerName)) {}

    const std::string& Name() const { return name; }

    // Declaring is needed only for a default other than false / 0; parameters named
    // by conditions are declared by Prepare with the condition's type.
    void DeclareBool(std::string_view parameter, bool value = false);
    void DeclareInt(std::string_view parameter, int value = 0);
    void DeclareFloat(std::string_view parameter, float value = 0);
    void DeclareTrigger(std::string_view parameter);

    // The first state added is the entry state unless SetEntry names another.
    AnimState& AddState(std::string_view stateName, float length = 0, bool loop = false);
    AnimTransition& AddTransition(std::string_view from, std::string_view to);
    AnimTransition& AddAnyStateTransition(std::string_view to);
    void SetEntry(std::string_view stateName) { entryName = stateName; }

    // Resolves names to indices. Bad data (an unknown state, a condition whose type
    // disagrees with its parameter) is logged once here and the transition or
    // condition never holds. Idempotent.
    void Prepare();
    bool Prepared() const { return prepared; }

    int FindState(std::string_view stateName) const;
    int FindParameter(std::string_view parameter) const;
    int StateCount() const { return static_cast<int>(states.size()); }
    const AnimState& State(int index) const { return states[static_cast<std::size_t>(index)]; }
    const AnimTransition& Transition(int index) const { return transitions[static_cast<std::size_t>(index)]; }
    const std::vector<const AnimTransition*, PoolAllocator<const AnimTransition*>>& AnyStateTransitions()
        const {
        return anyState;
    }
    const std::vector<AnimParameter>& Parameters() const { return parameters; }
    int EntryState() const { return entry; }
    // Whether any state drives these channels; only then does the animator write them.
    bool AnimatesScale() const { return animatesScale; }
    bool AnimatesTint() const { return animatesTint; }

private:
    AnimParameter& Declare(std::string_view parameter, AnimParamType type);

    std::string name;
    std::vector<AnimParameter> parameters;
    std::deque<AnimState> states;
    std::deque<AnimTransition> transitions;
    std::vector<const AnimTransition*, PoolAllocator<const AnimTransition*>> anyState;
    std::string entryName;
    int entry = 0;
    bool prepared = false;
    bool animatesScale = false;
    bool animatesTint = false;
};
