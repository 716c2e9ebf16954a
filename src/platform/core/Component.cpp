/*
 * Forwards a component's switching, routines and delayed calls to the current engine, which holds
 * the queues, so an engine must be running.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"

void Component::SetEnabled(bool e) {
    if (enabled == e) return;
    // Set before the engine is told, since it reads this flag to update its live lists. On an
    // inactive object only the flag changes.
    enabled = e;
    if (!gameObject->ActiveInHierarchy() || destroyed) return;
    if (e)
        Engine::Current().ActivateComponent(this);
    else
        Engine::Current().DeactivateComponent(this, false);
}

RoutineId Component::StartRoutine(Routine routine) {
    return Engine::Current().StartRoutine(this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) { Engine::Current().StopRoutine(this, id); }
void Component::StopAllRoutines() { Engine::Current().StopRoutines(this); }

void Component::Invoke(std::function<void()> call, float delay) {
    Engine::Current().AddInvoke(this, std::move(call), delay, 0, false);
}
void Component::InvokeRepeating(std::function<void()> call, float delay, float period) {
    Engine::Current().AddInvoke(this, std::move(call), delay, period, true);
}
void Component::CancelInvoke() { Engine::Current().CancelInvokes(this); }
bool Component::IsInvoking() const { return invokeCount > 0; }
