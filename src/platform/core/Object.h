#pragma once
#include <cstdint>
#include <type_traits>
#include <utility>

#include "platform/core/BlockPool.h"

class Object;

// Shared by an engine object and every handle to it. The object clears `target`
// when it is destroyed; the block itself lives until the last handle lets go.
struct LifeBlock {
    Object* target = nullptr;
    std::uint32_t refs = 0;

    static LifeBlock* Make(Object* target);
    void AddRef() { ++refs; }
    void Release();
};

// Base of scene objects and components: owns the life block that weak handles watch.
// Memory comes from BlockPool so that spawning in play does not reach the heap.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    LifeBlock* Life() const { return life; }

    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { BlockPool::Free(p, size); }

private:
    LifeBlock* life;
};

// `From` is `To` or a class derived from it.
template <class From, class To>
concept UpTheTreeTo = std::is_convertible_v<From*, To*>;

// A weak handle to a scene object or component: reads as null once its target is
// destroyed, never dangles. Copying it is cheap (no atomics). It keeps the typed
// pointer beside the life block, so reading it needs no cast and works where the
// target's class is only forward-declared.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : block(target ? static_cast<const Object*>(target)->Life() : nullptr), ptr(target) {
        if (block) block->AddRef();
    }
    // Only up the class tree (a Ref<Player> is a Ref<Character>); the way down is RefCast.
    template <UpTheTreeTo<T> U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}
    Ref(const Ref& other) : block(other.block), ptr(other.ptr) {
        if (block) block->AddRef();
    }
    Ref(Ref&& other) noexcept
        : block(std::exchange(other.block, nullptr)), ptr(std::exchange(other.ptr, nullptr)) {}
    Ref& operator=(Ref other) noexcept {
        std::swap(block, other.block);
        std::swap(ptr, other.ptr);
        return *this;
    }
    ~Ref() {
        if (block) block->Release();
    }

    T* Get() const { return block && block->target ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    LifeBlock* block = nullptr;
    T* ptr = nullptr;
};

// The checked way down the class tree: a handle to `T` when the target is one, null
// when it is something else or gone.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& from) {
    return Ref<T>(dynamic_cast<T*>(from.Get()));
}
