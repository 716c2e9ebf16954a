/*
 * Maintains an object's place in the tree and passes changes of its active state on to its
 * components and children. SetActive, SetParent and the engine's Commit all end in
 * RefreshHierarchy, which compares the wanted state with the stored one and walks down only on a
 * difference. Until an object is committed, changes are just recorded and nothing wakes.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

// Children are not deleted here; the engine dooms and frees them as objects of their own.
GameObject::~GameObject() {
    for (Component* c : components) delete c;
}

void GameObject::Attach(Component* c, unsigned char steps) {
    c->gameObject = this;
    c->steps = steps;
    components.push_back(c);
    Engine::Current().Register(c);
    // On an active object the component is activated at once. Otherwise it waits for the
    // RefreshHierarchy call that turns the object active.
    if (activeInHierarchy) Engine::Current().ActivateComponent(c);
}

bool GameObject::IsGone(const Component* c) { return c->destroyed; }

void GameObject::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    // The new flag is kept either way: Commit applies it to an object still being built, and one
    // queued for destruction needs no more callbacks.
    if (!committed || destroyRequested) return;
    if (active) Engine::Current().NoteSpawn(name, nullptr);
    RefreshHierarchy(parent ? parent->activeInHierarchy : true);
}

void GameObject::RefreshHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf && committed;
    // An unchanged state ends the walk for the whole subtree. For example, switching on a child
    // under an inactive parent changes activeSelf alone; the child wakes when the parent does.
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    Engine& engine = Engine::Current();
    // Index loops: a step may add components or children while we walk.
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (now)
            engine.ActivateComponent(components[i]);
        else
            engine.DeactivateComponent(components[i], true);
        if (activeInHierarchy != now) return;  // a step flipped us back; that call finished the walk
    }
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->RefreshHierarchy(activeInHierarchy);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent || newParent == this) return;
    // Read before relinking and written back after it, since the change of parent alters what the
    // transform is relative to.
    const Vector3 pos = transform.Position();
    const float rot = transform.Rotation();
    if (parent) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent = newParent;
    if (parent) parent->children.push_back(this);
    ++parentChanges;
    if (worldPositionStays) {
        transform.SetPosition(pos);
        transform.SetRotation(rot);
    }
    // The new parent may differ in active state, so moving an object under an inactive one puts it
    // to sleep.
    if (committed) RefreshHierarchy(parent ? parent->activeInHierarchy : true);
}

GameObject* GameObject::Root() {
    GameObject* o = this;
    while (o->parent) o = o->parent;
    return o;
}

// Takes one name per level: "a/b" looks for a child "a" and then searches it for "b". If the first
// "a" has no "b", later siblings named "a" are tried too. Inactive children are found; those
// queued for destruction are not.
GameObject* GameObject::FindChild(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* child : children) {
        if (child->destroyRequested || child->name != head) continue;
        if (slash == std::string_view::npos) return child;
        if (GameObject* found = child->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject* GameObject::CreateChild(std::string_view childName) {
    return Engine::Current().CreateObject(childName, this);
}

GameObject* GameObject::Find(std::string_view n) { return Engine::Current().Find(n); }
GameObject* GameObject::FindWithTag(std::string_view t) { return Engine::Current().FindWithTag(t); }
void GameObject::FindGameObjectsWithTag(std::string_view t, std::vector<GameObject*>& out) {
    Engine::Current().FindAllWithTag(t, out);
}
