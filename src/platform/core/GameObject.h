#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/BlockPool.h"
#include "platform/core/ComponentSteps.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

class Component;
class Engine;

template <class T>
using PoolVector = std::vector<T, PoolAllocator<T>>;

// A scene object: name, tag, active flag, parent and children, transform and
// components. The engine owns it; game code creates objects through templates
// (Instantiate) or the scene builder, and removes them with Destroy.
class GameObject : public Object {
public:
    const std::string& Name() const { return name; }
    void SetName(std::string_view n) { name = n; }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string_view t) { tag = t; }
    bool CompareTag(std::string_view t) const { return tag == t; }
    // Physics layer (see PhysicsLayers); children take the layer they are given.
    int Layer() const { return layer; }
    void SetLayer(int l) { layer = l; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyRequested; }

    GameObject* Parent() const { return parent; }
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    // Counts every change of parent anywhere, so caches of the hierarchy's order (the
    // widget order) know when to rebuild without walking it each frame.
    static unsigned long ParentChanges() { return parentChanges; }
    const PoolVector<GameObject*>& Children() const { return children; }
    GameObject* Root();
    // A direct child by name, or a path of names separated by '/'.
    GameObject* FindChild(std::string_view path) const;
    // The object's creator: a child created here shares its scene and state.
    GameObject* CreateChild(std::string_view childName);

    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        T* c = new T();
        Attach(c, ComponentSteps::Of<T>());
        return c;
    }
    template <class T>
    T* GetComponent() const {
        for (Component* c : components)
            if (auto* t = dynamic_cast<T*>(c); t && !IsGone(c)) return t;
        return nullptr;
    }
    // This object first, then its children depth first; inactive children only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeSelf) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : children) {
            if (!includeInactive && !child->activeSelf) continue;
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    // Children only (not this object), depth first.
    template <class T>
    T* GetComponentInChildrenOnly(bool includeInactive = false) const {
        for (GameObject* child : children) {
            if (!includeInactive && !child->activeSelf) continue;
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T, class A>
    void GetComponents(std::vector<T*, A>& out) const {
        for (Component* c : components)
            if (auto* t = dynamic_cast<T*>(c); t && !IsGone(c)) out.push_back(t);
    }
    template <class T, class A>
    void GetComponentsInChildren(std::vector<T*, A>& out, bool includeInactive = false) const {
        GetComponents(out);
        for (GameObject* child : children)
            if (includeInactive || child->activeSelf) child->GetComponentsInChildren(out, includeInactive);
    }
    const PoolVector<Component*>& Components() const { return components; }

    // Active objects only, as the game's lookups expect.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);

    Transform transform{this};
    // Set by KeepOnLoad on a root object: it survives scene loads.
    bool keepOnLoad = false;

private:
    friend class Engine;
    friend class Component;
    GameObject() = default;
    ~GameObject() override;

    void Attach(Component* c, unsigned char steps);
    static bool IsGone(const Component* c);
    void RefreshHierarchy(bool parentActive);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;  // true once committed to the scene and active with all parents
    bool committed = false;          // its creation step has been offered (scene builder or template done)
    bool destroyRequested = false;   // queued for destruction at the end of the frame
    bool doomed = false;             // being destroyed now
    GameObject* parent = nullptr;
    PoolVector<GameObject*> children;
    static inline unsigned long parentChanges = 0;
    PoolVector<Component*> components;
};
