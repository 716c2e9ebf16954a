#pragma once
#include <functional>
#include <string>

class GameObject;

// A template: a named function that builds an object tree under a fresh root.
// Spawning runs it again for every copy; the copy's creation steps run once the
// function has set every field.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};
