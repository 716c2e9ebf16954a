/*
 * Creates the copies of each pool up front and hands them out in turn, so spawning reuses objects
 * instead of creating them. Start builds one ring per tag and takes the spawn bounds from the
 * camera controller; SpawnFromPool picks the next living copy, activates it and has Place position
 * it. Requests made before Start find no rings.
 */
#include "game/ObjectPooler.h"

#include "game/CameraController.h"
#include "game/Flower.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"

void ObjectPooler::Awake() {
    Component::Awake();
    instance = this;
    inScene = this;
}

void ObjectPooler::OnDestroy() {
    // Each pointer is cleared only if it still names this pooler, since a later one may have taken
    // it over.
    if (instance == this) instance = nullptr;
    if (inScene == this) inScene = nullptr;
    Component::OnDestroy();
}

void ObjectPooler::Start() {
    Component::Start();
    poolDictionary.clear();
    for (const Pool& pool : pools) {
        Ring ring;
        ring.tag = pool.tag;
        // A negative size is treated as zero here, and the loop below then makes no copies.
        ring.objects.reserve(static_cast<std::size_t>(std::max(0, pool.size)));
        for (int i = 0; i < pool.size && !pool.prefab.empty(); ++i) {
            const Prefab& p =
                pool.prefab[static_cast<std::size_t>(Random::Range(0, static_cast<int>(pool.prefab.size())))];
            GameObject* copy = Instantiate(p);
            copy->SetActive(false);
            ring.objects.push_back(copy);
        }
        // A repeated tag keeps the first pool's ring; the later one's copies still exist but are never handed out.
        if (FindRing(pool.tag)) {
            Log::Write("Pool with tag " + pool.tag + " is defined twice; the first one is used");
            continue;
        }
        poolDictionary.push_back(std::move(ring));
    }
    // The camera measured itself in Awake, so its size is ready. The width gets a fifth more, so
    // things start beyond the edge: 10 becomes 12.
    if (GameObject::FindWithTag("MainCamera") && camController) {
        screenY = camController->cameraSize.y;
        screenX = camController->cameraSize.x * 1.2f;
    }
    if (Ring* flock = FindRing("Flock")) flockAmount = static_cast<int>(flock->objects.size());
}

ObjectPooler::Ring* ObjectPooler::FindRing(std::string_view tag) {
    for (Ring& r : poolDictionary)
        if (r.tag == tag) return &r;
    return nullptr;
}

GameObject* ObjectPooler::SpawnFromPool(std::string_view tag) {
    Ring* ring = FindRing(tag);
    if (!ring) {
        Log::Write("Pool with tag " + std::string(tag) + " doesn't exsist");
        return nullptr;
    }
    GameObject* o = nullptr;
    // The front copy is handed out even if it is still active, so a ring of three reuses the first
    // on the fourth request. The loop repeats only to skip destroyed copies and ends with null
    // when none are left.
    while (!o && !ring->objects.empty()) {
        o = ring->objects[ring->front].Get();
        if (o) {
            ring->front = (ring->front + 1) % ring->objects.size();  // back of the queue
        } else {
            // Pooled copies are meant to live as long as the scene; one that was destroyed is dropped.
            Log::Write("Pool with tag " + ring->tag + " lost a copy");
            ring->objects.erase(ring->objects.begin() + static_cast<std::ptrdiff_t>(ring->front));
            // After the erase, front already names the next copy, unless the last slot was
            // removed: losing index 2 of three wraps it to 0.
            if (ring->front >= ring->objects.size()) ring->front = 0;
        }
    }
    if (!o) return nullptr;
    if (!o->ActiveSelf()) o->SetActive(true);
    Place(o);
    return o;
}

void ObjectPooler::Place(GameObject* o) const {
    Vector2 size{};
    if (camController) size = camController->cameraSize;
    const float w = size.x, h = size.y;
    float x = screenX, y = 0, rotation = 0;
    // The object's own tag decides the place, not the pool tag that was asked for.
    const std::string& tag = o->Tag();
    if (tag == "Cloud") {
        y = Random::Range(-0.125f * screenY, screenY);
    } else if (tag == "Bird") {
        x = -screenX;
        y = Random::Range(-0.5f * screenY, screenY);
    } else if (tag == "Flower") {
        float objectHeight = 0;
        if (auto* flower = o->GetComponent<Flower>())
            objectHeight = flower->GetObjectHeight();
        else if (auto* c = o->GetComponentInChildren<Collider>(true))
            objectHeight = c->Bounds().size.y;
        // With screenY 5 and a height of 2 this gives -6, half the flower's height below the
        // bottom edge.
        y = -screenY - objectHeight / 2;
        rotation = Random::Range(-14.5f, 14.5f);
    } else if (tag == "Parachute") {
        x = Random::Range(0.0f, 1.5f * w);
        y = 2 * h;
    } else if (tag == "Hazard") {
        // Keeps hazards away from the top and bottom edges: a screenY of 7 gives -4.2 to 5.
        y = Random::Range(screenY / 2.5f - screenY, screenY - screenY / 3.5f);
    } else if (tag == "Flock") {
        // The flock starts well off to the left, at -30 to -14.4 for a screenX of 12.
        x = Random::Range(-2.5f * screenX, -1.2f * screenX);
        y = Random::Range(-screenY / 1.5f, screenY / 1.2f);
    } else if (tag == "Portal") {
        x = w - w / 6;
        y = Random::Range(0.0f, h / 1.2f);
    } else {
        y = Random::Range(-screenY, screenY);
    }
    o->transform.SetPosition({x, y, 0});
    o->transform.SetRotation(rotation);
}

const std::vector<GameObject*>* ObjectPooler::PoolObjects(std::string_view tag) const {
    for (const Ring& r : poolDictionary)
        if (r.tag == tag) {
            // The list is one shared buffer, so the next call for a known tag overwrites what an
            // earlier caller still holds. It runs from the next copy due and skips destroyed ones;
            // an unknown tag gives null, an empty pool an empty list.
            ordered.clear();
            for (std::size_t i = 0; i < r.objects.size(); ++i)
                if (GameObject* o = r.objects[(r.front + i) % r.objects.size()].Get()) ordered.push_back(o);
            return &ordered;
        }
    return nullptr;
}
