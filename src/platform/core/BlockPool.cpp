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

// Each class hands out freed blocks first, then carves its newest chunk front to back:
// pages of a chunk that no block has reached yet are never touched, so they take no memory.
struct Pools {
    std::array<FreeBlock*, kClasses + 1> free{};
    std::array<char*, kClasses + 1> carve{};
    std::array<char*, kClasses + 1> carveEnd{};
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
    pools.carve[cls] = chunk;
    pools.carveEnd[cls] = chunk + blockBytes * count;
}
}  // namespace

void* BlockPool::Allocate(std::size_t size) {
    if (size == 0) size = 1;
    if (size > kMaxPooled) return ::operator new(size);
    Pools& pools = State();
    const std::size_t cls = ClassOf(size);
    if (FreeBlock* b = pools.free[cls]) {
        pools.free[cls] = b->next;
        return b;
    }
    if (pools.carve[cls] == pools.carveEnd[cls]) Refill(pools, cls);
    char* block = pools.carve[cls];
    pools.carve[cls] += cls * kGranule;
    return block;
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
