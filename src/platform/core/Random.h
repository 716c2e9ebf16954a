#pragma once
#include <cstdint>

// The one source of randomness for game logic, seedable so that a run with the
// same seed and inputs repeats frame for frame (PCG32 inside).
class Random {
public:
    static void Seed(std::uint64_t seed);
    // An integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A real in [minInclusive, maxInclusive]; either end can come up.
    static float Range(float minInclusive, float maxInclusive);
    // A real in [0, 1].
    static float Value();
    static std::uint32_t Next();
};
