#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Time.h"

// The engine's life and its frame loop: the live list of components and the steps run
// over it. Objects and destruction are in EngineObjects.cpp, routines and delayed calls
// in EngineRoutines.cpp, scenes in EngineScenes.cpp.

namespace {
Engine* gCurrent = nullptr;
// A frame never runs more fixed steps than this, so a long stall can't snowball.
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

Engine::Engine() {
    previous = gCurrent;
    gCurrent = this;
    Time::state = Time::State{};
    objects.reserve(4096);
    liveList.reserve(4096);
    updateList.reserve(4096);
    fixedList.reserve(256);
    routines.reserve(1024);
    invokes.reserve(256);
}

Engine::~Engine() {
    // Components reach the engine through Current() while they are torn down.
    Engine* outer = gCurrent;
    gCurrent = this;
    // By index: teardown callbacks may still make objects.
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (!objects[i]->parent && !objects[i]->doomed) DestroyTree(objects[i]);
    RunDestroys();
    for (RoutineEntry& r : routines) r.handle.destroy();
    routines.clear();
    invokes.clear();
    // Last added first: a system may lean on one added before it (the UI on the input).
    while (!systems.empty()) systems.pop_back();
    gCurrent = outer == this ? previous : outer;
}

Engine& Engine::Current() {
    assert(gCurrent && "no engine is running");
    return *gCurrent;
}

Engine* Engine::TryCurrent() { return gCurrent; }

// ---- Components ----------------------------------------------------------------------------

void Engine::Register(Component* c) {
    c->sequence = nextSequence++;
    pendingComponents.push_back(c);
}

bool Engine::RunsBefore(const Component* a, const Component* b) {
    return a->order != b->order ? a->order < b->order : a->sequence < b->sequence;
}

void Engine::MergePendingComponents() {
    for (Component* c : pendingComponents) {
        if (c->destroyed) continue;
        c->order = c->ExecutionOrder();
        c->merged = true;
        SyncLive(c);
    }
    pendingComponents.clear();
}

namespace {
// Puts `c` into `list` (sorted by RunsBefore) or takes it out.
template <class Less>
void SyncList(PoolVector<Component*>& list, Component* c, bool in, Less less) {
    const auto pos = std::lower_bound(list.begin(), list.end(), c, less);
    if (in) {
        list.insert(pos, c);
    } else {
        assert(pos != list.end() && *pos == c);
        list.erase(pos);
    }
}
}  // namespace

void Engine::SyncLive(Component* c) {
    const bool live = c->merged && c->IsActiveAndEnabled();
    if (live == c->inLiveList) return;
    SyncList(liveList, c, live, RunsBefore);
    if (c->steps & ComponentSteps::Update) SyncList(updateList, c, live, RunsBefore);
    if (c->steps & ComponentSteps::FixedUpdate) SyncList(fixedList, c, live, RunsBefore);
    c->inLiveList = live;
    if (!c->started) live ? ++unstartedLive : --unstartedLive;
    ++liveChanges;
}

template <class Step>
void Engine::ForEachLive(const PoolVector<Component*>& list, Step step) {
    const PoolVector<Component*>* walked = unstartedLive ? &liveList : &list;
    for (std::size_t i = 0; i < walked->size();) {
        Component* c = (*walked)[i];
        const std::uint64_t changes = liveChanges;
        step(c);
        const PoolVector<Component*>* next = unstartedLive ? &liveList : &list;
        if (changes == liveChanges && next == walked) {
            ++i;
            continue;
        }
        // Nothing is deleted before the frame's destroys, so `c` can still be compared. Both
        // lists share the order, so the walk goes on from the same place in either.
        walked = next;
        i = static_cast<std::size_t>(std::upper_bound(walked->begin(), walked->end(), c, RunsBefore) -
                                     walked->begin());
    }
}

void Engine::ActivateComponent(Component* c) {
    if (c->destroyed) return;
    if (!c->awoken) {
        c->awoken = true;
        c->Awake();
        if (c->destroyed || !c->gameObject->activeInHierarchy) return SyncLive(c);
    }
    SyncLive(c);
    if (c->enabled && !c->onEnableCalled) {
        c->onEnableCalled = true;
        c->OnEnable();
    }
}

void Engine::DeactivateComponent(Component* c, bool objectGoingInactive) {
    SyncLive(c);
    if (c->onEnableCalled) {
        c->onEnableCalled = false;
        c->OnDisable();
    }
    if (objectGoingInactive) StopRoutines(c);
}

void Engine::EnsureStarted(Component* c) {
    if (c->started || !c->IsActiveAndEnabled()) return;
    c->started = true;
    if (c->inLiveList) --unstartedLive;
    c->Start();
}

template <unsigned char Has, void (Component::*Step)()>
void Engine::RunStep(const PoolVector<Component*>& list) {
    ForEachLive(list, [this](Component* c) {
        // A component still to start may come from the whole live list (ForEachLive).
        if (!c->started) {
            EnsureStarted(c);
            if (!c->IsActiveAndEnabled()) return;
        }
        if (c->steps & Has) (c->*Step)();
    });
}

void Engine::RunStarts() {
    if (unstartedLive == 0) return;
    ForEachLive(liveList, [this](Component* c) { EnsureStarted(c); });
}

void Engine::RunFixedSteps() {
    Time::State& t = Time::state;
    t.fixedAccumulator += t.deltaTime;
    const float frameDelta = t.deltaTime;
    int steps = 0;
    while (t.fixedAccumulator + kClockSlack >= t.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        ++steps;
        t.inFixedStep = true;
        t.deltaTime = t.fixedDeltaTime;
        RunStep<ComponentSteps::FixedUpdate, &Component::FixedUpdate>(fixedList);
        for (auto& s : systems) s->FixedStep(t.fixedDeltaTime);
        t.inFixedStep = false;
        t.deltaTime = frameDelta;
    }
    if (steps == kMaxFixedStepsPerFrame) t.fixedAccumulator = 0;
}

void Engine::RunUpdates() { RunStep<ComponentSteps::Update, &Component::Update>(updateList); }

// ---- The frame -----------------------------------------------------------------------------

void Engine::RunFrame(float unscaledDeltaTime) {
    Time::State& t = Time::state;
    ++t.frameCount;
    t.unscaledDeltaTime = unscaledDeltaTime;
    t.deltaTime = unscaledDeltaTime * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += unscaledDeltaTime;

    Commit();
    MergePendingComponents();

    for (auto& s : systems) s->ReadInput();

    RunStarts();
    RunFixedSteps();
    RunUpdates();
    RunRoutines();
    RunInvokes();
    for (auto& s : systems) s->LateUpdate(unscaledDeltaTime);
    RunDestroys();

    if (pendingScene) {
        const SceneDefinition* s = pendingScene;
        pendingScene = nullptr;
        PerformSceneLoad(*s);
    }
    if (renderer) renderer->Draw(*this);
}
