#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"

// The animation state machine on an object. Game logic only sets parameters; the
// template's controller decides what they look like and calls back into game
// code through timed events.
//
// Parameters. Setting a parameter the controller does not declare stores it
// (declaring it with the setter's type) without a log line: game code sets its
// parameters on whichever animator it finds (every character gets "IsPoisoned",
// every pooled bird "HasDied"), and a template that shows nothing for one is normal,
// not an error. Tests read what was set through the getters and TriggerCount.
// Setting a parameter as the wrong type writes one log line (once per parameter)
// and is ignored. Parameters, set triggers included, keep their values while the
// animator is disabled or its object inactive.
//
// Each frame (after game logic, see kExecutionOrder): one transition at most is
// taken (any-state transitions first, in the order added, then the current
// state's), then the state's clock advances and the events it passes fire in time
// order, then its effects are written. Scaled time by default, so a paused game
// freezes its animations; `unscaledTime` for menus and overlays.
//
// Transform effects work on top of game code: the offset, rotation and shake of
// the current state are added as a change from what the animator added last frame,
// so a moving object keeps moving and a finished shake leaves it where game code
// put it. Scale is written as the rest scale (taken on Awake) times the state's
// factor, and only when the controller animates scale; likewise the tint.
//
// A disabled animator (SetEnabled(false)) changes nothing and keeps its look.
// When it is enabled again, or its object is reactivated (a pooled object handed
// out again), it restarts at the entry state unless `keepStateOnDisable`; a
// reactivated object also starts its offsets afresh from where it was placed.
class Animator : public Component {
public:
    // Runs after the game's components, so parameters they set this frame show this frame.
    static constexpr int kExecutionOrder = 1000;
    int ExecutionOrder() const override { return kExecutionOrder; }

    // Where sprite and tint effects go, usually the object's SpriteRenderer,
    // bound by the template. Any part may be left empty; `getColor` is read on
    // Awake (or when bound later) as the rest tint, white without it. A lambda
    // holding one plain pointer fits in std::function without a heap block (one
    // holding a Ref does not), and a renderer on the animator's own object lives
    // as long as the animator:
    //   anim->SetLook({[sr](std::string_view s) { sr->sprite = s; },
    //                  [sr](Color c) { sr->color = c; },
    //                  [sr] { return sr->color; }});
    struct Look {
        std::function<void(std::string_view sprite)> setSprite;
        std::function<void(Color color)> setColor;
        std::function<Color()> getColor;
    };

    std::shared_ptr<AnimatorController> controller;
    bool unscaledTime = false;
    float speed = 1;
    bool keepStateOnDisable = false;

    void SetLook(Look look);

    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Unknown parameters read as false / 0. GetBool of a trigger tells whether it is set.
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool IsTriggerSet(std::string_view name) const;
    // How many times SetTrigger was called for `name` since the animator was made.
    int TriggerCount(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Jumps to a state now, at its start; false (and a log line) for an unknown one.
    bool Play(std::string_view stateName);
    // Empty before the controller has a state.
    std::string_view CurrentState() const;
    bool IsInState(std::string_view stateName) const { return CurrentState() == stateName; }
    // Unwrapped: a looping state reads 2.5 halfway through its third pass.
    float NormalizedTime() const { return static_cast<float>(normalized); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Slot {
        std::string_view name;  // interned: lives as long as the process
        AnimParamType type = AnimParamType::Bool;
        bool boolValue = false;  // a bool's value, or whether a trigger is set
        int intValue = 0;
        float floatValue = 0;
        int fired = 0;  // SetTrigger calls
        bool warned = false;
    };

    // Lines the slots up with `controller` when it changed (controller parameters
    // first, in its order, so its conditions index them directly).
    void BindSlots() const {
        if (controller.get() != bound) Rebind();
    }
    void Rebind() const;
    // Game code names its parameters with literals, so the text's address finds the slot
    // again without a walk; the name is still compared, so a reused buffer only misses.
    Slot* FindSlot(std::string_view name) const {
        BindSlots();
        const Recent& r = recent[RecentIndex(name)];
        if (r.data == name.data() && r.slot < slots.size() && slots[r.slot].name == name)
            return &slots[r.slot];
        return WalkSlots(name);
    }
    static std::size_t RecentIndex(std::string_view name) {
        return (reinterpret_cast<std::uintptr_t>(name.data()) >> 3) % kRecent;
    }
    Slot* WalkSlots(std::string_view name) const;
    // The slot to write, declaring it when missing; null (logged once) on a type clash.
    Slot* SlotFor(std::string_view name, AnimParamType type) {
        Slot* s = FindSlot(name);
        return s && s->type == type ? s : MismatchOrNew(s, name, type);
    }
    // SlotFor when the slot is missing (declared now) or of another type (logged once, null).
    Slot* MismatchOrNew(Slot* found, std::string_view name, AnimParamType type);
    void Enter(int stateIndex);
    // Marks a parameter value as changed, so that transitions are looked at again.
    void Changed() const { ++paramsVersion; }
    void TryTransition(const AnimatorController& c);
    // Whether the state's exit times can no longer change what its transitions find.
    bool ExitTimesPassed(const AnimState& s) const;
    bool Holds(const AnimTransition& t, const AnimState& from) const;
    bool ExitReached(const AnimState& s, float exitTime) const;
    // `keep` holds the controller alive through the event calls (one may replace it).
    void Advance(const AnimatorController& c, float dt, std::shared_ptr<AnimatorController>& keep);
    // Writes the pose at `t`, the state's time (wrapped for a loop, at most 1 otherwise).
    void Apply(const AnimatorController& c, float t);

    // Mutable: reading a parameter first lines the slots up with the controller.
    mutable PoolVector<Slot> slots;
    mutable const AnimatorController* bound = nullptr;
    // Slots found lately, by the address of the name they were asked for.
    struct Recent {
        const char* data = nullptr;
        std::size_t slot = 0;
    };
    static constexpr std::size_t kRecent = 4;
    mutable std::array<Recent, kRecent> recent{};
    mutable unsigned paramsVersion = 0;  // moves with every change of a parameter's value
    // TryTransition took nothing at this version and state, with every exit time
    // already passed: it would take nothing again until one of them moves.
    unsigned checkedParams = 0;
    unsigned checkedSerial = 0;
    bool checked = false;

    const AnimatorController* stateOf = nullptr;  // the controller `state` indexes
    int state = -1;
    const AnimState* currentState = nullptr;  // `state` of `stateOf`
    unsigned serial = 0;                      // bumped on every state change, so an event can tell
    double elapsed = 0;                       // seconds in the state
    double normalized = 0;
    double previous = -1;   // normalised time before the last advance
    bool advanced = false;  // the state's clock has moved since it was entered
    int shownFrame = -1;    // sprite frame last sent

    // What Apply last wrote from, so that a pose that cannot have changed is not written again.
    bool applied = false;
    float appliedAt = 0;
    float appliedShakeScale = 1;
    bool appliedSteadyFlashes = false;

    Look look;
    Vector3 restScale{1, 1, 1};
    Color restColor = Color::White();
    Vector3 appliedOffset{};
    float appliedRotation = 0;
    Vector3 writtenScale{1, 1, 1};
    Color writtenColor = Color::White();
    bool awake = false;
    bool wasDisabled = false;
    bool objectWentInactive = false;
};
