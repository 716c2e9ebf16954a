#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FrameSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Renderer.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

class SettingsStore;

struct SceneDefinition {
    std::string name;
    int buildIndex = -1;
    std::function<void()> build;
};

// The world and its frame loop. One engine is current at a time (the program's, or a
// test's); game code reaches it through Scene.h (the free functions, GameObject's
// finders, Time, SceneManager), not through this class.
//
// Frame order: input (the systems' ReadInput) -> fixed steps (FixedUpdate, then the
// systems' FixedStep: world step, trigger callbacks) as many as the accumulated scaled
// time asks -> Update in execution order -> routines and delayed calls -> the systems'
// LateUpdate (audio) -> deferred destroys -> a requested scene load -> draw.
//
// The engine knows its systems only as FrameSystems: whoever assembles it (the
// program, a test, a benchmark) chooses them and hands them in, and each system finds
// itself again through FindSystem.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    // One frame of `unscaledDeltaTime` seconds.
    void RunFrame(float unscaledDeltaTime);

    // Objects.
    GameObject* CreateObject(std::string_view name, GameObject* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, Vector3 position = {}, float rotation = 0,
                            GameObject* parent = nullptr);
    void Destroy(GameObject* object, float delay = 0);
    void Destroy(Component* component);
    void KeepOnLoad(GameObject* object);
    // Offers the creation step to objects made outside a scene build or template
    // (the frame loop does this at the start of every frame).
    void Commit();
    // Runs `build` as one batch: objects it makes wake together when it returns.
    void Build(const std::function<void()>& build);

    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    // Calls `f` on every object the finders above can answer with, in the order they look:
    // one walk for a caller that would otherwise make several finds a frame.
    template <class F>
    void ForEachActiveObject(F&& f) const {
        for (GameObject* o : objects)
            if (o->ActiveInHierarchy() && !o->IsDestroyed()) f(o);
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* o : objects)
            if (!o->destroyRequested && (includeInactive || o->ActiveInHierarchy()))
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    std::size_t ObjectCount() const { return objects.size(); }
    // Copies spawned from templates and objects switched on, in order: how many, and a
    // digest of their names and frames (and a copy's place), so that two runs can be
    // compared spawn for spawn.
    std::uint64_t SpawnCount() const { return spawnCount; }
    std::uint64_t SpawnDigest() const { return spawnDigest; }

    // Scenes.
    static void RegisterScene(SceneDefinition definition);
    static const std::vector<SceneDefinition>& Scenes();
    static const SceneDefinition* FindScene(std::string_view name);
    static const SceneDefinition* FindScene(int buildIndex);
    // Loads at the end of this frame; false (and a log line) for an unknown scene.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    // Loads at once, between frames (program start, tests).
    bool LoadSceneNow(std::string_view name);
    int ActiveSceneIndex() const { return activeSceneIndex; }
    const std::string& ActiveSceneName() const { return activeSceneName; }

    // Systems, driven in the order they were added. The engine owns them; they go
    // after its objects, so a component torn down last still finds its system.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        static_assert(std::is_base_of_v<FrameSystem, T>);
        T& added = *system;
        systems.push_back(std::move(system));
        return added;
    }
    // The first system that is a T, or null.
    template <class T>
    T* FindSystem() const {
        for (const auto& s : systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    // The current engine's T, or null when no engine runs or it has none.
    template <class T>
    static T* CurrentSystem() {
        const Engine* e = TryCurrent();
        return e ? e->FindSystem<T>() : nullptr;
    }
    void SetRenderer(Renderer* r) { renderer = r; }
    Renderer* GetRenderer() const { return renderer; }
    // The settings store is owned by the program (or a test) and shared with the game.
    void SetSettings(SettingsStore* s) { settings = s; }
    SettingsStore* Settings() const { return settings; }

    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

private:
    // The frame loop's own: Component and GameObject reach it for their routines,
    // delayed calls and activation; game code goes through them.
    friend class Component;
    friend class GameObject;

    RoutineId StartRoutine(Component* owner, Routine routine);
    void StopRoutine(Component* owner, RoutineId id);
    void StopRoutines(Component* owner);
    void AddInvoke(Component* owner, std::function<void()> call, float delay, float period, bool repeat);
    void CancelInvokes(Component* owner);
    void Register(Component* c);
    void ActivateComponent(Component* c);
    // `objectGoingInactive`: its object left the hierarchy, so its routines end too.
    void DeactivateComponent(Component* c, bool objectGoingInactive);
    bool Building() const { return buildDepth > 0; }

    // Clock comparisons allow for the float frame times adding up in a double clock.
    static constexpr double kClockSlack = 1e-6;

    struct RoutineEntry {
        Component* owner;
        Routine::Handle handle;
        RoutineId id;
        bool dead;
    };
    struct InvokeEntry {
        Component* owner;
        std::function<void()> call;
        double due;
        float period;
        bool repeat;
        bool dead;
    };
    struct TimedDestroy {
        Ref<GameObject> object;
        double due;
    };

    void MergePendingComponents();
    void RunStarts();
    void RunFixedSteps();
    void RunUpdates();
    void RunRoutines();
    void RunInvokes();
    void RunDestroys();
    void DestroyTree(GameObject* object);
    void DestroyComponentNow(Component* c);
    void Purge();
    void PerformSceneLoad(const SceneDefinition& scene);
    void EnsureStarted(Component* c);
    // Update order: by ExecutionOrder, then by creation.
    static bool RunsBefore(const Component* a, const Component* b);
    // Puts `c` into the live lists or takes it out, to match whether it is active and enabled.
    void SyncLive(Component* c);
    // Calls `step` on each component of `list` (the live list or one of its step lists) in
    // update order. A step may switch components on or off: the walk goes on from the first
    // component after the one it called, so it runs exactly those that are live when their
    // turn comes. While a live component waits for its Start, the walk takes in the whole
    // live list, so that Start runs in its place in the order as before.
    template <class Step>
    void ForEachLive(const PoolVector<Component*>& list, Step step);
    // Starts what waits for its Start, then calls `Step` on each component of `list` whose
    // class has it (`Has`).
    template <unsigned char Has, void (Component::*Step)()>
    void RunStep(const PoolVector<Component*>& list);
    void NoteSpawn(std::string_view name, const Vector3* position);

    // Emptied by the destructor once the objects are gone, last added first.
    std::vector<std::unique_ptr<FrameSystem>> systems;
    Renderer* renderer = nullptr;
    SettingsStore* settings = nullptr;

    PoolVector<GameObject*> objects;
    PoolVector<GameObject*> uncommitted;
    // The merged components that are active and enabled, sorted by (ExecutionOrder,
    // sequence): the Start walk visits these only, not every pooled object's parts.
    PoolVector<Component*> liveList;
    // The live components whose class has an Update, and those with a FixedUpdate, in the
    // same order: most parts (bodies, colliders, sprites) have neither.
    PoolVector<Component*> updateList;
    PoolVector<Component*> fixedList;
    std::uint64_t liveChanges = 0;  // moves on every insertion or removal
    std::size_t unstartedLive = 0;  // live components whose Start has not run
    PoolVector<Component*> pendingComponents;
    PoolVector<GameObject*> destroyQueue;
    PoolVector<Component*> componentDestroyQueue;
    PoolVector<GameObject*> doomedObjects;
    PoolVector<Component*> doomedComponents;
    PoolVector<GameObject*> scratchObjects;
    PoolVector<Component*> scratchComponents;
    PoolVector<RoutineEntry> routines;
    PoolVector<InvokeEntry> invokes;
    PoolVector<TimedDestroy> timedDestroys;
    std::uint64_t spawnCount = 0;
    std::uint64_t spawnDigest = 0xcbf29ce484222325ull;  // FNV-1a's start
    std::uint64_t nextSequence = 1;
    RoutineId nextRoutineId = 1;
    int buildDepth = 0;

    const SceneDefinition* pendingScene = nullptr;
    int activeSceneIndex = -1;
    std::string activeSceneName;
    bool quitRequested = false;
    Engine* previous = nullptr;
};
