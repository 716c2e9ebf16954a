#include "platform/core/BlockPool.h"

#include <array>
#include <cstdlib>

namespace {
constexpr std::size_t kGranule = 16;
constexpr std::size_t kMaxPooled = 4096;
constexpr std::size_t kClasses = kMaxPooled / kGranule;
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    std::array<FreeBlock*, kClasses + 1> free{};
    std::size_t chunks = 0;
};

Pools& State() {
    static Pools pools;  // never destroyed before other statics that free into it
    return pools;
}

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }

void Refill(Pools& pools, std::size_t cls) {
    const std::size_t blockBytes = cls * kGranule;
    const std::size_t count = blockBytes * 8 > kChunkBytes ? 8 : kChunkBytes / blockBytes;
    char* chunk = static_cast<char*>(::operator new(blockBytes* count));
    ++pools.chunks;
    for (std::size_t i = 0; i < count; ++i) {
        auto* b = reinterpret_cast<FreeBlock*>(chunk + i * blockBytes);
        b->next = pools.free[cls];
        pools.free[cls] = b;
    }
}
}  // namespace

void* BlockPool::Allocate(std::size_t size) {
    if (size == 0) size = 1;
    if (size > kMaxPooled) return ::operator new(size);
    Pools& pools = State();
    const std::size_t cls = ClassOf(size);
    if (!pools.free[cls]) Refill(pools, cls);
    FreeBlock* b = pools.free[cls];
    pools.free[cls] = b->next;
    return b;
}

void BlockPool::Free(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size == 0) size = 1;
    if (size > kMaxPooled) {
        ::operator delete(p);
        return;
    }
    Pools& pools = State();
    const std::size_t cls = ClassOf(size);
    auto* b = static_cast<FreeBlock*>(p);
    b->next = pools.free[cls];
    pools.free[cls] = b;
}

std::size_t BlockPool::ChunksAllocated() { return State().chunks; }
