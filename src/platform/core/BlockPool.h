#pragma once
#include <cstddef>
#include <new>

// A recycling allocator for the objects that come and go during play (scene
// objects, components, routine frames, handle blocks, engine lists). Freed
// blocks go back to a free list of their size class and are handed out again,
// so spawning and destroying in steady play never reaches the heap. Memory is
// kept for the life of the process. Main thread only, like the rest of the engine.
class BlockPool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* p, std::size_t size) noexcept;
    // Blocks taken from the system so far (for tests and benchmarks).
    static std::size_t ChunksAllocated();
};

// Standard allocator over BlockPool, for engine containers that grow and shrink during play.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { BlockPool::Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};
