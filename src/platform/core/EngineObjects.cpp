/*
 * Keeps the engine's list of scene objects, from creation through waking to deletion. A new object
 * joins both the full list and an uncommitted list, and stays inactive until the outermost build
 * ends and Commit wakes the batch. Destruction is also staged: Destroy queues a request,
 * RunDestroys turns the queues into doomed trees and components with their callbacks, and Purge
 * takes them off the lists before freeing the memory. Lookups walk the full list and skip whatever
 * is inactive or already queued to go.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Time.h"

// Making, finding and destroying objects and components.

// ---- Objects -------------------------------------------------------------------------------

GameObject* Engine::CreateObject(std::string_view name, GameObject* parent) {
    auto* o = new GameObject();
    o->name = name;
    objects.push_back(o);
    if (parent) {
        o->parent = parent;
        parent->children.push_back(o);
    }
    // Appending keeps creation order, and a parent has to exist before it can be passed in here,
    // so Commit meets it ahead of its children.
    uncommitted.push_back(o);
    return o;
}

// Marks the whole batch committed before waking any of it. RefreshHierarchy treats an uncommitted
// object as inactive, so a parent's walk could not wake a new child whose flag was still unset.
void Engine::Commit() {
    if (uncommitted.empty()) return;
    scratchObjects.clear();
    std::swap(scratchObjects, uncommitted);
    for (GameObject* o : scratchObjects) o->committed = true;
    // Parents come before their children, so a parent's walk wakes its new children first;
    // the later calls for those children find nothing left to do.
    for (std::size_t i = 0; i < scratchObjects.size(); ++i) {
        GameObject* o = scratchObjects[i];
        // Destroyed before its wake-up came, so it must not be activated.
        if (o->doomed) continue;
        o->RefreshHierarchy(o->parent ? o->parent->activeInHierarchy : true);
    }
    scratchObjects.clear();
}

// Builds can nest: an Instantiate inside build raises the depth from 1 to 2 and drops it back to 1
// without committing. Only the return to 0 commits, so objects wake once the whole outer structure
// stands.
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
    // Placed after the template's build step, so this pose replaces one the template gave its
    // root, and before Commit, so components wake with the object already in position.
    root->transform.SetPosition(position);
    root->transform.SetRotation(rotation);
    NoteSpawn(prefab.name, &position);
    --buildDepth;
    if (buildDepth == 0) Commit();
    return root;
}

// Folds the name, the frame number and, when given, the position into a running digest. Each byte
// is XORed in and the result multiplied, so the order of spawns matters as well as their content.
// Floats go in as raw bytes, so the smallest change in a coordinate is mixed in too. SetActive
// passes a null position when it switches an object on.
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
        // The destroyed flag stays clear while the delay runs, so the object remains active and
        // findable. RunInvokes makes the real request once game time reaches the due time.
        timedDestroys.push_back({Ref<GameObject>(object), Time::state.time + delay});
        return;
    }
    // Set at once, though the object lives until RunDestroys: lookups skip it from here on, and a
    // second request returns early instead of queueing it twice.
    object->destroyRequested = true;
    destroyQueue.push_back(object);
}

// Unlike an object, a component gets no flag when queued, so it can be queued twice.
// DestroyComponentNow ignores the second entry because the first has set destroyed.
void Engine::Destroy(Component* component) {
    if (!component || component->destroyed) return;
    componentDestroyQueue.push_back(component);
}

void Engine::KeepOnLoad(GameObject* object) {
    // The flag goes on the root because a scene load tests roots alone; keeping any child
    // therefore keeps its whole tree.
    if (object) object->Root()->keepOnLoad = true;
}

GameObject* Engine::Find(std::string_view name) const {
    // Creation order decides between equal names: the oldest active match wins. Objects still
    // being built are not active yet, so they are not found.
    for (GameObject* o : objects)
        if (o->activeInHierarchy && !o->destroyRequested && o->name == name) return o;
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (GameObject* o : objects)
        if (o->activeInHierarchy && !o->destroyRequested && o->tag == tag) return o;
    return nullptr;
}

// Matches are appended and out is not cleared, so a caller that reuses the vector must empty it
// first.
void Engine::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    for (GameObject* o : objects)
        if (o->activeInHierarchy && !o->destroyRequested && o->tag == tag) out.push_back(o);
}

// ---- Destruction ---------------------------------------------------------------------------

void Engine::DestroyTree(GameObject* object) {
    // An object queued on its own may already have gone down with its parent's tree.
    if (object->doomed) return;
    object->RefreshHierarchy(false);  // OnDisable and routine stops for the whole tree
    // The list may already hold trees doomed since the last Purge, so both passes below start at
    // this tree's own first entry.
    const std::size_t first = doomedObjects.size();
    doomedObjects.push_back(object);
    // The list serves as its own work queue: each object appends its children, and the loop runs
    // on until the deepest level is reached. Indexes are used because push_back can move the
    // storage.
    for (std::size_t i = first; i < doomedObjects.size(); ++i) {
        GameObject* o = doomedObjects[i];
        o->doomed = true;
        o->destroyRequested = true;
        for (GameObject* child : o->children) doomedObjects.push_back(child);
    }
    // A second pass, so that the whole tree is marked doomed before the first OnDestroy runs.
    for (std::size_t i = first; i < doomedObjects.size(); ++i) {
        GameObject* o = doomedObjects[i];
        for (std::size_t k = 0; k < o->components.size(); ++k) {
            Component* c = o->components[k];
            if (c->destroyed) continue;
            // A component that never woke gets no OnDestroy. The destroyed flag follows the call,
            // so GetComponent can still find the component while its callback runs.
            if (c->awoken) c->OnDestroy();
            c->destroyed = true;
            SyncLive(c);
            CancelInvokes(c);
            StopRoutines(c);
        }
    }
    // Only the top of the tree is unlinked, since its parent may live on. Links inside the tree
    // can stay because all of it is deleted together.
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
    // Taking it out of the object's list hands ownership to doomedComponents; otherwise the
    // object's destructor would delete it a second time.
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

// Frees what the destroy steps marked. The lists are filtered first because the predicates read
// flags inside the objects, which must still exist then. Components of a doomed object are deleted
// by its destructor, so doomedComponents holds just those removed singly.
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
