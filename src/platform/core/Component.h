#pragma once
#include <functional>

#include "platform/core/ComponentSteps.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class Collider;

// Base of every game and engine component. The engine calls the steps below; an
// override calls its base step first. Lifecycle, written once here:
// - Awake: once, when the object is first active in a scene (after the scene
//   builder or template has set its fields); an inactive object waits.
// - OnEnable / OnDisable: each time the component becomes active-and-enabled or stops being so.
// - Start: once, before the component's first Update or FixedUpdate.
// - Update: every frame; FixedUpdate: every fixed step; trigger steps from physics.
// - OnDestroy: when the object or component is destroyed (only if Awake ran).
// Routines stop when the object is deactivated or destroyed; delayed calls run on
// while it is inactive and stop when the component is destroyed.
class Component : public Object {
public:
    GameObject* gameObject = nullptr;
    Transform& transform() const { return gameObject->transform; }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool e);
    bool IsActiveAndEnabled() const { return enabled && gameObject->ActiveInHierarchy() && !destroyed; }
    // Lower runs first; the default is 0.
    virtual int ExecutionOrder() const { return 0; }

    template <class T>
    T* GetComponent() const {
        return gameObject->GetComponent<T>();
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return gameObject->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        return gameObject->GetComponentInParent<T>();
    }
    bool CompareTag(std::string_view t) const { return gameObject->CompareTag(t); }

    // Timed routines. The first step runs before this returns.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Delayed and repeating calls in scaled time; they fire while the object is inactive.
    void Invoke(std::function<void()> call, float delay);
    void InvokeRepeating(std::function<void()> call, float delay, float period);
    void CancelInvoke();
    bool IsInvoking() const;

    bool IsDestroyed() const { return destroyed; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}

private:
    friend class Engine;
    friend class GameObject;
    friend class PhysicsWorld;

    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool onEnableCalled = false;  // OnEnable ran and OnDisable has not since
    bool destroyed = false;
    bool merged = false;      // joined the frame loop (at the start of the frame after it was added)
    bool inLiveList = false;  // merged, active and enabled: in the engine's list of steps
    unsigned char steps =
        ComponentSteps::Update | ComponentSteps::FixedUpdate;  // set from its class when added
    int order = 0;                                             // ExecutionOrder() as it was at merging
    int routineCount = 0;
    int invokeCount = 0;
    std::uint64_t sequence = 0;  // creation order: ties in ExecutionOrder run in it
};
