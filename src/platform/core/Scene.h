#pragma once
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

// What a component may use of the world it lives in, and all that game code needs:
// its object and the scene's objects (GameObject: find by name or tag, components on
// objects, children and parents), time (Time), timed routines and delayed calls
// (Component), spawning and destroying (below), scene loads (SceneManager) and the
// single-instance pattern. The frame loop that runs all this is the engine's own
// (Engine.h), for the program, scene builders and tests.

// Spawning and destroying. Destruction happens at the end of the frame, or after
// `delay` seconds of scaled time, and takes the children with it.
GameObject* Instantiate(const Prefab& prefab, Vector3 position = {}, float rotation = 0,
                        GameObject* parent = nullptr);
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component);
// The object survives scene loads with its components and state.
void KeepOnLoad(GameObject* object);

class SceneManager {
public:
    // Loads at the end of this frame; false (and a log line) for an unknown scene.
    static bool LoadScene(std::string_view name);
    static bool LoadScene(int buildIndex);
    static int ActiveSceneIndex();
    static const std::string& ActiveSceneName();
};

// The single-instance pattern: a class-wide `instance` set in the creation step.
// A second copy destroys its own object; the field clears when its owner goes,
// so a reloaded scene registers afresh.
template <class T>
class SingleInstance {
public:
    static inline T* instance = nullptr;

protected:
    // Call first thing in Awake; false means this copy is a duplicate and is going away.
    bool RegisterInstance(T* self) {
        if (instance && instance != self) {
            Destroy(self->gameObject);
            return false;
        }
        instance = self;
        return true;
    }
    ~SingleInstance() {
        if (instance == static_cast<T*>(this)) instance = nullptr;
    }
};
