#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiSystem.h"

namespace {
Engine* gCurrent = nullptr;
// Clock comparisons allow for the float frame times adding up in a double clock.
constexpr double kClockSlack = 1e-6;
// A frame never runs more fixed steps than this, so a long stall can't snowball.
constexpr int kMaxFixedStepsPerFrame = 8;

std::vector<SceneDefinition>& Registry() {
    static std::vector<SceneDefinition> scenes;
    return scenes;
}
}  // namespace

Engine::Engine()
    : physics(std::make_unique<PhysicsWorld>()),
      input(std::make_unique<InputSystem>()),
      ui(std::make_unique<UiSystem>()),
      audio(std::make_unique<AudioSystem>()) {
    previous = gCurrent;
    gCurrent = this;
    Time::state = Time::State{};
    objects.reserve(4096);
    liveList.reserve(4096);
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
    gCurrent = outer == this ? previous : outer;
}

Engine& Engine::Current() {
    assert(gCurrent && "no engine is running");
    return *gCurrent;
}

Engine* Engine::TryCurrent() { return gCurrent; }

void Engine::RemoveEventSource(EventSource* s) {
    eventSources.erase(std::remove(eventSources.begin(), eventSources.end(), s), eventSources.end());
}

// ---- Objects -------------------------------------------------------------------------------

GameObject* Engine::CreateObject(std::string_view name, GameObject* parent) {
    auto* o = new GameObject();
    o->name = name;
    objects.push_back(o);
    if (parent) {
        o->parent = parent;
        parent->children.push_back(o);
    }
    uncommitted.push_back(o);
    return o;
}

void Engine::Commit() {
    if (uncommitted.empty()) return;
    scratchObjects.clear();
    std::swap(scratchObjects, uncommitted);
    for (GameObject* o : scratchObjects) o->committed = true;
    // Parents come before their children, so a parent's walk wakes its new children first;
    // the later calls for those children find nothing left to do.
    for (std::size_t i = 0; i < scratchObjects.size(); ++i) {
        GameObject* o = scratchObjects[i];
        if (o->doomed) continue;
        o->RefreshHierarchy(o->parent ? o->parent->activeInHierarchy : true);
    }
    scratchObjects.clear();
}

void Engine::Build(const std::function<void()>& build) {
    ++buildDepth;
    build();
    --buildDepth;
    if (buildDepth == 0) Commit();
}

GameObject* Engine::Instantiate(const Prefab& prefab, Vector3 position, float rotation, GameObject* parent) {
    ++buildDepth;
    GameObject* root = CreateObject(prefab.name, parent);
    if (prefab.build) prefab.build(*root);
    root->transform.SetPosition(position);
    root->transform.SetRotation(rotation);
    NoteSpawn(prefab.name, &position);
    --buildDepth;
    if (buildDepth == 0) Commit();
    return root;
}

void Engine::NoteSpawn(std::string_view name, const Vector3* position) {
    ++spawnCount;
    auto mix = [this](const void* bytes, std::size_t size) {
        const auto* b = static_cast<const unsigned char*>(bytes);
        for (std::size_t i = 0; i < size; ++i) spawnDigest = (spawnDigest ^ b[i]) * 0x100000001b3ull;
    };
    mix(name.data(), name.size());
    const std::uint64_t frame = Time::state.frameCount;
    mix(&frame, sizeof frame);
    if (position) mix(position, sizeof *position);
}

void Engine::Destroy(GameObject* object, float delay) {
    if (!object || object->destroyRequested) return;
    if (delay > 0) {
        timedDestroys.push_back({Ref<GameObject>(object), Time::state.time + delay});
        return;
    }
    object->destroyRequested = true;
    destroyQueue.push_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyed) return;
    componentDestroyQueue.push_back(component);
}

void Engine::KeepOnLoad(GameObject* object) {
    if (object) object->Root()->keepOnLoad = true;
}

GameObject* Engine::Find(std::string_view name) const {
    for (GameObject* o : objects)
        if (o->activeInHierarchy && !o->destroyRequested && o->name == name) return o;
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (GameObject* o : objects)
        if (o->activeInHierarchy && !o->destroyRequested && o->tag == tag) return o;
    return nullptr;
}

void Engine::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    for (GameObject* o : objects)
        if (o->activeInHierarchy && !o->destroyRequested && o->tag == tag) out.push_back(o);
}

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

void Engine::SyncLive(Component* c) {
    const bool live = c->merged && c->IsActiveAndEnabled();
    if (live == c->inLiveList) return;
    const auto pos = std::lower_bound(liveList.begin(), liveList.end(), c, RunsBefore);
    if (live) {
        liveList.insert(pos, c);
    } else {
        assert(pos != liveList.end() && *pos == c);
        liveList.erase(pos);
    }
    c->inLiveList = live;
    if (!c->started) live ? ++unstartedLive : --unstartedLive;
    ++liveChanges;
}

template <class Step>
void Engine::ForEachLive(Step step) {
    for (std::size_t i = 0; i < liveList.size();) {
        Component* c = liveList[i];
        const std::uint64_t changes = liveChanges;
        step(c);
        if (changes == liveChanges) {
            ++i;
            continue;
        }
        // Nothing is deleted before the frame's destroys, so `c` can still be compared.
        i = static_cast<std::size_t>(std::upper_bound(liveList.begin(), liveList.end(), c, RunsBefore) -
                                     liveList.begin());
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

void Engine::RunStarts() {
    if (unstartedLive == 0) return;
    ForEachLive([this](Component* c) { EnsureStarted(c); });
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
        ForEachLive([this](Component* c) {
            EnsureStarted(c);
            if (c->IsActiveAndEnabled()) c->FixedUpdate();
        });
        physics->Step(t.fixedDeltaTime);
        t.inFixedStep = false;
        t.deltaTime = frameDelta;
    }
    if (steps == kMaxFixedStepsPerFrame) t.fixedAccumulator = 0;
}

void Engine::RunUpdates() {
    ForEachLive([this](Component* c) {
        EnsureStarted(c);
        if (c->IsActiveAndEnabled()) c->Update();
    });
}

// ---- Routines and delayed calls ------------------------------------------------------------

RoutineId Engine::StartRoutine(Component* owner, Routine routine) {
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
    const std::size_t index = routines.size() - 1;
    h.resume();  // the first step runs now
    RoutineEntry& e = routines[index];
    if (h.done() && !e.dead) {
        e.dead = true;
        --owner->routineCount;
    }
    return id;
}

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
    const std::size_t count = routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (routines[i].dead) continue;
        Routine::Handle h = routines[i].handle;
        const auto& p = h.promise();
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
        if (e.dead) e.handle.destroy();
        return e.dead;
    });
    routines.erase(end, routines.end());
}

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
        if (e.dead) continue;
        if (e.repeat) {
            e.call = std::move(call);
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
            Destroy(timedDestroys[i].object.Get());
            timedDestroys.erase(timedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// ---- Destruction ---------------------------------------------------------------------------

void Engine::DestroyTree(GameObject* object) {
    if (object->doomed) return;
    object->RefreshHierarchy(false);  // OnDisable and routine stops for the whole tree
    const std::size_t first = doomedObjects.size();
    doomedObjects.push_back(object);
    for (std::size_t i = first; i < doomedObjects.size(); ++i) {
        GameObject* o = doomedObjects[i];
        o->doomed = true;
        o->destroyRequested = true;
        for (GameObject* child : o->children) doomedObjects.push_back(child);
    }
    for (std::size_t i = first; i < doomedObjects.size(); ++i) {
        GameObject* o = doomedObjects[i];
        for (std::size_t k = 0; k < o->components.size(); ++k) {
            Component* c = o->components[k];
            if (c->destroyed) continue;
            if (c->awoken) c->OnDestroy();
            c->destroyed = true;
            SyncLive(c);
            CancelInvokes(c);
            StopRoutines(c);
        }
    }
    if (object->parent) {
        auto& siblings = object->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
        object->parent = nullptr;
    }
}

void Engine::DestroyComponentNow(Component* c) {
    if (c->destroyed) return;
    DeactivateComponent(c, true);
    if (c->awoken) c->OnDestroy();
    c->destroyed = true;
    SyncLive(c);
    CancelInvokes(c);
    StopRoutines(c);
    auto& list = c->gameObject->components;
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
    doomedComponents.push_back(c);
}

void Engine::RunDestroys() {
    // OnDestroy may destroy more; a few rounds settle it.
    for (int round = 0; round < 16 && (!destroyQueue.empty() || !componentDestroyQueue.empty()); ++round) {
        scratchObjects.clear();
        std::swap(scratchObjects, destroyQueue);
        for (GameObject* o : scratchObjects) DestroyTree(o);
        scratchComponents.clear();
        std::swap(scratchComponents, componentDestroyQueue);
        for (Component* c : scratchComponents) DestroyComponentNow(c);
    }
    scratchObjects.clear();
    scratchComponents.clear();
    Purge();
}

void Engine::Purge() {
    if (doomedObjects.empty() && doomedComponents.empty()) return;
    auto gone = [](Component* c) { return c->destroyed; };
    pendingComponents.erase(std::remove_if(pendingComponents.begin(), pendingComponents.end(), gone),
                            pendingComponents.end());
    auto doomed = [](GameObject* o) { return o->doomed; };
    objects.erase(std::remove_if(objects.begin(), objects.end(), doomed), objects.end());
    uncommitted.erase(std::remove_if(uncommitted.begin(), uncommitted.end(), doomed), uncommitted.end());
    for (Component* c : doomedComponents) delete c;
    doomedComponents.clear();
    for (GameObject* o : doomedObjects) delete o;
    doomedObjects.clear();
}

// ---- Scenes --------------------------------------------------------------------------------

void Engine::RegisterScene(SceneDefinition definition) {
    for (auto& s : Registry())
        if (s.name == definition.name) {
            s = std::move(definition);
            return;
        }
    Registry().push_back(std::move(definition));
}

const std::vector<SceneDefinition>& Engine::Scenes() { return Registry(); }

const SceneDefinition* Engine::FindScene(std::string_view name) {
    for (const auto& s : Registry())
        if (s.name == name) return &s;
    return nullptr;
}

const SceneDefinition* Engine::FindScene(int buildIndex) {
    for (const auto& s : Registry())
        if (s.buildIndex == buildIndex) return &s;
    return nullptr;
}

bool Engine::LoadScene(std::string_view name) {
    const SceneDefinition* s = FindScene(name);
    if (!s) {
        Log::Write("Scene " + std::string(name) + " is not in the build");
        return false;
    }
    pendingScene = s;
    return true;
}

bool Engine::LoadScene(int buildIndex) {
    const SceneDefinition* s = FindScene(buildIndex);
    if (!s) {
        Log::Write("No scene has build index " + std::to_string(buildIndex));
        return false;
    }
    pendingScene = s;
    return true;
}

bool Engine::LoadSceneNow(std::string_view name) {
    const SceneDefinition* s = FindScene(name);
    if (!s) {
        Log::Write("Scene " + std::string(name) + " is not in the build");
        return false;
    }
    PerformSceneLoad(*s);
    return true;
}

void Engine::PerformSceneLoad(const SceneDefinition& scene) {
    for (GameObject* o : objects)
        if (!o->parent && !o->keepOnLoad) Destroy(o);
    RunDestroys();
    MergePendingComponents();
    activeSceneName = scene.name;
    activeSceneIndex = scene.buildIndex;
    if (scene.build) Build(scene.build);
}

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

    input->BeginFrame();
    for (EventSource* s : eventSources) s->Poll(*input);
    ui->ProcessInput(*input);

    RunStarts();
    RunFixedSteps();
    RunUpdates();
    RunRoutines();
    RunInvokes();
    audio->Update(unscaledDeltaTime);
    RunDestroys();

    if (pendingScene) {
        const SceneDefinition* s = pendingScene;
        pendingScene = nullptr;
        PerformSceneLoad(*s);
    }
    if (renderer) renderer->Draw(*this);
}

// ---- Free functions ------------------------------------------------------------------------

GameObject* Instantiate(const Prefab& prefab, Vector3 position, float rotation, GameObject* parent) {
    return Engine::Current().Instantiate(prefab, position, rotation, parent);
}
void Destroy(GameObject* object, float delay) { Engine::Current().Destroy(object, delay); }
void Destroy(Component* component) { Engine::Current().Destroy(component); }
void KeepOnLoad(GameObject* object) { Engine::Current().KeepOnLoad(object); }

bool SceneManager::LoadScene(std::string_view name) { return Engine::Current().LoadScene(name); }
bool SceneManager::LoadScene(int buildIndex) { return Engine::Current().LoadScene(buildIndex); }
int SceneManager::ActiveSceneIndex() { return Engine::Current().ActiveSceneIndex(); }
const std::string& SceneManager::ActiveSceneName() { return Engine::Current().ActiveSceneName(); }
