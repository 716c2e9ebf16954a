/*
 * Holds the table of scene definitions and switches from one scene to another. LoadScene just
 * records a request, while LoadSceneNow tears down and builds before it returns. Both rely on the
 * table keeping still, because a pending request is a pointer into it. The free functions and
 * SceneManager pass their calls to the current engine.
 */
#include "platform/core/Engine.h"

#include <string>

#include "platform/core/Log.h"

// The scenes in the build, scene loads, and the free functions of Scene.h.

namespace {
// Created on first call, so scenes can be registered from static initialisers in other source
// files, whatever order those run in.
std::vector<SceneDefinition>& Registry() {
    static std::vector<SceneDefinition> scenes;
    return scenes;
}
}  // namespace

// ---- Scenes --------------------------------------------------------------------------------

void Engine::RegisterScene(SceneDefinition definition) {
    for (auto& s : Registry())
        if (s.name == definition.name) {
            // Replacing in place keeps the scene's position, and pointers to it now see the new
            // definition.
            s = std::move(definition);
            return;
        }
    // Growing the vector can move all definitions, so a pointer from FindScene is good only until
    // the next new name is registered.
    Registry().push_back(std::move(definition));
}

const std::vector<SceneDefinition>& Engine::Scenes() { return Registry(); }

const SceneDefinition* Engine::FindScene(std::string_view name) {
    for (const auto& s : Registry())
        if (s.name == name) return &s;
    return nullptr;
}

const SceneDefinition* Engine::FindScene(int buildIndex) {
    // Build indexes are not checked for duplicates; the scene registered first wins.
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
    // A later request replaces an earlier one, while a request for an unknown scene fails above
    // and leaves the earlier one standing.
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

// The old scene's objects are deleted inside this call, so the caller must not use pointers to
// them afterwards.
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
    // Roots are enough, as DestroyTree takes their children along. Destroy only queues here, so
    // the list being walked does not change.
    for (GameObject* o : objects)
        if (!o->parent && !o->keepOnLoad) Destroy(o);
    // The old scene is gone before the new one is built, so lookups during the build cannot return
    // its objects; those marked to be kept stay findable.
    RunDestroys();
    MergePendingComponents();
    // Set before the build step, so code run by it already sees the new scene as the active one.
    activeSceneName = scene.name;
    activeSceneIndex = scene.buildIndex;
    if (scene.build) Build(scene.build);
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
