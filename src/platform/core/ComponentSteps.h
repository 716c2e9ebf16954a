#pragma once
#include <type_traits>

class Component;

// Which per-frame steps a component class has: the frame loop calls Update and FixedUpdate
// only on components whose class (or a base between it and Component) overrides them, so
// the many parts with nothing to do each frame (bodies, colliders, sprites) cost nothing.
// Found from the type when the component is added, so no class can be left out by hand.
namespace ComponentSteps {
enum : unsigned char { None = 0, Update = 1, FixedUpdate = 2 };

// The using-declarations reach protected overrides; `&Probe<T>::Update` names the class that
// last declared Update, which is Component when nothing overrides it.
template <class T>
struct Probe : T {
    using T::FixedUpdate;
    using T::Update;
};

template <class T>
constexpr unsigned char Of() {
    if constexpr (std::is_final_v<T>) {
        return Update | FixedUpdate;  // no probe can derive from it: keep both
    } else {
        using Base = void (Component::*)();
        const bool update = !std::is_same_v<decltype(&Probe<T>::Update), Base>;
        const bool fixed = !std::is_same_v<decltype(&Probe<T>::FixedUpdate), Base>;
        return static_cast<unsigned char>((update ? Update : None) | (fixed ? FixedUpdate : None));
    }
}
}  // namespace ComponentSteps
