#pragma once
#include <string>
#include <vector>

#include "frontend/Spawner.h"
#include "platform/core/Scene.h"

class CameraController;

// One pool of the scene: copies made from its templates, requested by tag.
struct Pool {
    std::string tag;
    std::vector<Prefab> prefab;
    int size = 0;
};

// Makes every recurring object of the scene in advance and hands them out in a ring:
// a request activates the next copy, places it just off screen by its own tag and
// puts it at the back. The (n+1)-th request takes the oldest copy wherever it is.
class ObjectPooler : public Spawner {
public:
    static inline ObjectPooler* instance = nullptr;  // the last one created wins

    Ref<CameraController> camController;  // scene
    float screenY = 0;
    float screenX = 0;
    int flockAmount = 0;
    std::vector<Pool> pools;  // scene

    GameObject* SpawnFromPool(std::string_view tag) override;
    int FlockAmount() const { return flockAmount; }
    // The copies of a pool in ring order (front first), for tests and the debug display.
    const std::vector<GameObject*>* PoolObjects(std::string_view tag) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Weak handles: a copy that something destroyed reads as null and leaves the ring.
    struct Ring {
        std::string tag;
        std::vector<Ref<GameObject>> objects;
        std::size_t front = 0;
    };
    Ring* FindRing(std::string_view tag);
    void Place(GameObject* o) const;

    std::vector<Ring> poolDictionary;
    mutable std::vector<GameObject*> ordered;
};
