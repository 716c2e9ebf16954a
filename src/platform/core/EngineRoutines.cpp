/*
 * Runs coroutines and delayed calls on behalf of components, and carries out destroys whose delay
 * has passed. Stopping or cancelling just marks an entry dead; the Run methods erase dead entries
 * after their loops, so a step can stop itself or others without disturbing the walk. Each owner
 * counts its live entries, which lets the stop and cancel calls return early when there are none.
 * Steps may add entries and move the lists, so the loops work by index.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

// Timed routines and delayed calls, resumed after the frame's Update steps.

// ---- Routines and delayed calls ------------------------------------------------------------

RoutineId Engine::StartRoutine(Component* owner, Routine routine) {
    // The handle is this function's to destroy from here, so the refusal below frees the coroutine
    // frame itself.
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    if (owner->destroyed || !owner->gameObject->activeInHierarchy) {
        Log::Write("Routine not started: " + owner->gameObject->Name() + " is inactive");
        h.destroy();
        return 0;
    }
    const RoutineId id = nextRoutineId++;
    routines.push_back({owner, h, id, false});
    ++owner->routineCount;
    // The first step may start further routines and reallocate the list, so the entry is found
    // again by index after it.
    const std::size_t index = routines.size() - 1;
    h.resume();  // the first step runs now
    RoutineEntry& e = routines[index];
    // If the step stopped its own routine, the entry is already dead and the owner's count already
    // lowered; counting again would leave it one short.
    if (h.done() && !e.dead) {
        e.dead = true;
        --owner->routineCount;
    }
    return id;
}

// Both id and owner must match, so a component cannot stop another's routine. The frame is left
// for RunRoutines to free, as it may be the one now running.
void Engine::StopRoutine(Component* owner, RoutineId id) {
    for (RoutineEntry& e : routines)
        if (e.id == id && e.owner == owner && !e.dead) {
            e.dead = true;
            --owner->routineCount;
        }
}

void Engine::StopRoutines(Component* owner) {
    if (owner->routineCount == 0) return;
    for (RoutineEntry& e : routines)
        if (e.owner == owner && !e.dead) e.dead = true;
    owner->routineCount = 0;
}

void Engine::RunRoutines() {
    const Time::State& t = Time::state;
    // Routines started during this pass lie beyond count and wait for the next one; their first
    // step has already run in StartRoutine.
    const std::size_t count = routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (routines[i].dead) continue;
        Routine::Handle h = routines[i].handle;
        const auto& p = h.promise();
        // Both limits must be met: the frame number here and the time below, read from the scaled
        // or unscaled clock as the promise asks.
        if (t.frameCount < p.wakeFrame) continue;
        const double now = p.unscaled ? t.unscaledTime : t.time;
        if (now + kClockSlack < p.wakeTime) continue;
        h.resume();
        // The list may have grown (and moved) while the step ran.
        RoutineEntry& e = routines[i];
        if (h.done() && !e.dead) {
            e.dead = true;
            --e.owner->routineCount;
        }
    }
    // Ended frames are freed here, never while they run.
    auto end = std::remove_if(routines.begin(), routines.end(), [](RoutineEntry& e) {
        // remove_if tests each entry exactly once, so each dead frame is destroyed once.
        if (e.dead) e.handle.destroy();
        return e.dead;
    });
    routines.erase(end, routines.end());
}

// A negative delay counts as zero: at time 10, a delay of -1 falls due at 10. The call still waits
// for a RunInvokes pass and does not run here.
void Engine::AddInvoke(Component* owner, std::function<void()> call, float delay, float period, bool repeat) {
    if (owner->destroyed) return;
    invokes.push_back(
        {owner, std::move(call), Time::state.time + std::max(0.0f, delay), period, repeat, false});
    ++owner->invokeCount;
}

void Engine::CancelInvokes(Component* owner) {
    if (owner->invokeCount == 0) return;
    for (InvokeEntry& e : invokes)
        if (e.owner == owner) e.dead = true;
    owner->invokeCount = 0;
}

void Engine::RunInvokes() {
    const double now = Time::state.time;
    const std::size_t count = invokes.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (invokes[i].dead || now + kClockSlack < invokes[i].due) continue;
        // Moved out while it runs: the call may add invokes and move the list.
        std::function<void()> call = std::move(invokes[i].call);
        call();
        InvokeEntry& e = invokes[i];
        // The call cancelled its owner's invokes, which already reset the count, so it is neither
        // rearmed nor counted off again.
        if (e.dead) continue;
        if (e.repeat) {
            e.call = std::move(call);
            // The period is added to the due time, not to now, so late frames cause no drift: due
            // at 2.0 with period 0.5 and run at 2.03, it is next due at 2.5. The floor keeps a
            // zero period moving forward. An entry runs at most once per pass, even when several
            // periods have gone by.
            e.due += std::max(e.period, 1e-4f);
        } else {
            e.dead = true;
            --e.owner->invokeCount;
        }
    }
    invokes.erase(std::remove_if(invokes.begin(), invokes.end(), [](const InvokeEntry& e) { return e.dead; }),
                  invokes.end());

    for (std::size_t i = 0; i < timedDestroys.size();) {
        if (now + kClockSlack >= timedDestroys[i].due) {
            // Destroy ignores a null, and the entry is dropped either way. The index stays put
            // because erase slides the next entry into this place.
            Destroy(timedDestroys[i].object.Get());
            timedDestroys.erase(timedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}
