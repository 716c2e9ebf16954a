/*
 * Checks the range and repeatability of the random source. Each sampling test seeds first, so its
 * draws are the same on every run and a failure can be repeated.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace {
TEST(RandomTest, IntegerRangeNeverTakesItsUpperEnd) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-1, 2);
        ASSERT_GE(v, -1);
        ASSERT_LT(v, 2);
        seen.insert(v);
    }
    // Range(-1, 2) may give -1, 0 and 1; with 2000 draws the set must hold exactly these three.
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its lower end";
}

TEST(RandomTest, RealRangeStaysInsideBothEnds) {
    Random::Seed(9);
    // Both start at the wrong extreme, so the first draw replaces them. Being within 0.01 of an
    // end covers 1/60 of the span, about 333 of 20,000 even draws.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::Range(0.4f, 1.0f);
        ASSERT_GE(v, 0.4f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.41f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, SameSeedSameSequence) {
    Random::Seed(42);
    const int a = Random::Range(0, 1000000);
    const float b = Random::Value();
    Random::Seed(42);
    // The draws must repeat in the same order, integer first, because each one may move the
    // generator on.
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::Value(), b);
}
}  // namespace
