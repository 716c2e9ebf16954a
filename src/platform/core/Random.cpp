/*
 * Every draw steps one generator shared by the whole program, so an extra call anywhere shifts all
 * later results.
 */
#include "platform/core/Random.h"

namespace {
struct Pcg32 {
    std::uint64_t state = 0x853c49e6748fea9bULL;
    std::uint64_t inc = 0xda3e39cb94b95bdbULL;
    std::uint32_t Next() {
        const std::uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        // Masking with 31 keeps a rotation of 0 from shifting by 32, which is undefined.
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
};
Pcg32& Gen() {
    static Pcg32 g;
    return g;
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    Pcg32& g = Gen();
    g.state = 0;
    // The low bit is forced on because the generator reaches its full period only with an odd
    // increment.
    g.inc = (seed << 1u) | 1u;
    g.Next();
    g.state += seed;
    g.Next();
}

std::uint32_t Random::Next() { return Gen().Next(); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits so that bounds of opposite sign can't overflow. For a span of 10 the
    // limit below is 2^32 % 10 = 6: draws 0 to 5 are thrown away, leaving a multiple of 10.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const std::uint32_t limit = static_cast<std::uint32_t>(-span) % span;
    std::uint32_t r;
    do r = Next();
    while (r < limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

float Random::Value() {
    // 24 bits over 2^24 - 1 so that both 0 and 1 are reachable.
    return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float v = minInclusive + (maxInclusive - minInclusive) * Value();
    // Rounding can carry the sum just past the upper end; reversed bounds are left unclamped.
    return v > maxInclusive && maxInclusive >= minInclusive ? maxInclusive : v;
}
