/*
 * Fills an animation controller with parameters, states and transitions under their names, then
 * resolves those names to indices and pointers in one pass. Building calls only append or
 * redeclare and check no references between names, so a transition may be added before the states
 * it joins. Prepare does the linking, logs names that lead nowhere and sets the flag that ends
 * building; the adding and declaring calls assert that it is still clear.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Log.h"

const char* AnimParamTypeName(AnimParamType type) {
    switch (type) {
        case AnimParamType::Bool:
            return "bool";
        case AnimParamType::Int:
            return "int";
        case AnimParamType::Float:
            return "float";
        case AnimParamType::Trigger:
            return "trigger";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "?";
}

AnimCondition AnimCondition::Trigger(std::string_view name) {
    AnimCondition c;
    c.parameter = name;
    c.type = AnimParamType::Trigger;
    return c;
}

AnimCondition AnimCondition::Bool(std::string_view name, bool value) {
    AnimCondition c;
    c.parameter = name;
    c.type = AnimParamType::Bool;
    c.boolValue = value;
    return c;
}

AnimCondition AnimCondition::Int(std::string_view name, AnimCompare compare, int value) {
    AnimCondition c;
    c.parameter = name;
    c.type = AnimParamType::Int;
    c.compare = compare;
    c.intValue = value;
    return c;
}

AnimCondition AnimCondition::Float(std::string_view name, AnimCompare compare, float value) {
    AnimCondition c;
    c.parameter = name;
    c.type = AnimParamType::Float;
    c.compare = compare;
    c.floatValue = value;
    return c;
}

// A redeclared name keeps its index and the last type wins: DeclareBool("x") then DeclareInt("x",
// 3) logs once and leaves one Int parameter holding 3. The returned reference points into a
// vector, so use it before the next declaration, which may move the elements.
AnimParameter& AnimatorController::Declare(std::string_view parameter, AnimParamType type) {
    assert(!prepared && "a prepared controller is read-only");
    const int found = FindParameter(parameter);
    if (found >= 0) {
        AnimParameter& p = parameters[static_cast<std::size_t>(found)];
        if (p.type != type)
            Log::Write("AnimatorController " + name + ": parameter \"" + p.name + "\" redeclared from " +
                       AnimParamTypeName(p.type) + " to " + AnimParamTypeName(type));
        p.type = type;
        return p;
    }
    AnimParameter& p = parameters.emplace_back();
    p.name = parameter;
    p.type = type;
    return p;
}

void AnimatorController::DeclareBool(std::string_view parameter, bool value) {
    Declare(parameter, AnimParamType::Bool).boolValue = value;
}
void AnimatorController::DeclareInt(std::string_view parameter, int value) {
    Declare(parameter, AnimParamType::Int).intValue = value;
}
void AnimatorController::DeclareFloat(std::string_view parameter, float value) {
    Declare(parameter, AnimParamType::Float).floatValue = value;
}
void AnimatorController::DeclareTrigger(std::string_view parameter) {
    Declare(parameter, AnimParamType::Trigger);
}

// Names are not checked for duplicates; lookups by name find the state added first.
AnimState& AnimatorController::AddState(std::string_view stateName, float length, bool loop) {
    assert(!prepared && "a prepared controller is read-only");
    AnimState& s = states.emplace_back();
    s.name = stateName;
    s.length = length;
    s.loop = loop;
    return s;
}

AnimTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
    assert(!prepared && "a prepared controller is read-only");
    AnimTransition& t = transitions.emplace_back();
    t.from = from;
    t.to = to;
    return t;
}

AnimTransition& AnimatorController::AddAnyStateTransition(std::string_view to) {
    // An empty source name is what marks an any-state transition, so AddTransition with an empty
    // `from` does the same.
    return AddTransition({}, to);
}

int AnimatorController::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameter) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) return static_cast<int>(i);
    return -1;
}

void AnimatorController::Prepare() {
    if (prepared) return;

    // State 0 stays the entry when no name was set or the name is unknown. It is 0 even with no
    // states, so check StateCount before indexing with it.
    entry = 0;
    if (!entryName.empty()) {
        if (const int e = FindState(entryName); e >= 0)
            entry = e;
        else
            Log::Write("AnimatorController " + name + ": unknown entry state \"" + entryName + "\"");
    }

    for (AnimState& s : states) {
        s.transitions.clear();
        s.latestExit = -1;
        s.shakes = false;
        s.flashes = false;
        for (AnimEffect& e : s.effects) {
            animatesScale = animatesScale || e.channel == AnimChannel::Scale;
            animatesTint = animatesTint || e.channel == AnimChannel::Tint || e.channel == AnimChannel::Alpha;
            s.shakes = s.shakes || e.channel == AnimChannel::Shake;
            s.flashes = s.flashes || e.flash;
        }
        for (AnimEvent& e : s.events) {
            if (!e.inSeconds)
                e.at = e.time;
            else
                e.at = s.length > 0 ? e.time / s.length : 0;
        }
        // An insertion sort: stable like std::stable_sort, without its buffer on the heap
        // (a controller is prepared when its template is copied, in the middle of play).
        for (std::size_t i = 1; i < s.events.size(); ++i)
            for (std::size_t k = i; k > 0 && s.events[k].at < s.events[k - 1].at; --k)
                std::swap(s.events[k], s.events[k - 1]);
    }

    anyState.clear();
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        AnimTransition& t = transitions[i];
        t.fromIndex = t.from.empty() ? -1 : FindState(t.from);
        t.toIndex = FindState(t.to);
        // An unknown source also resolves to -1, the mark of any state; without this skip the
        // transition would join the any-state list and could fire from everywhere. Its conditions
        // are left unresolved and declare nothing.
        if (!t.from.empty() && t.fromIndex < 0) {
            Log::Write("AnimatorController " + name + ": transition from unknown state \"" + t.from + "\"");
            continue;
        }
        if (t.toIndex < 0)
            Log::Write("AnimatorController " + name + ": transition to unknown state \"" + t.to + "\"");
        for (AnimCondition& c : t.conditions) {
            c.index = FindParameter(c.parameter);
            if (c.index < 0) {
                // The first condition to name an undeclared parameter fixes its type; a later one
                // testing it as another type gets index -1 below.
                Declare(c.parameter, c.type);
                c.index = static_cast<int>(parameters.size()) - 1;
            } else if (parameters[static_cast<std::size_t>(c.index)].type != c.type) {
                Log::Write("AnimatorController " + name + ": condition on \"" + c.parameter + "\" tests a " +
                           AnimParamTypeName(c.type) + ", the parameter is a " +
                           AnimParamTypeName(parameters[static_cast<std::size_t>(c.index)].type));
                c.index = -1;
            }
        }
        // Pointers into the deque: it never moves what it holds, and is read-only from here.
        if (t.fromIndex < 0) {
            anyState.push_back(&t);
        } else {
            AnimState& from = states[static_cast<std::size_t>(t.fromIndex)];
            from.transitions.push_back(&t);
            // Exit times of -1, 0.5 and 1 leave latestExit at 1; with no exit time it stays -1.
            if (t.exitTime >= 0) from.latestExit = std::max(from.latestExit, t.exitTime);
        }
    }
    // Set last, because Declare, called in the loop above, asserts that the controller is not yet
    // prepared.
    prepared = true;
}
