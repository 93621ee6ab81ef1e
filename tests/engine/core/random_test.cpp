/*
 * Checks the bounds of the integer and real draws, and that equal seeds give equal sequences.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"

using engine::Random;

TEST(Random, IntegerDrawsExcludeTheUpperBoundAndRealDrawsIncludeBothEnds) {
    Random r(42);
    int seen[4] = {};
    for (int i = 0; i < 4000; ++i) {
        int v = r.range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++seen[v];
    }
    // 4000 draws over three values average about 1333 each, so 1000 leaves a wide margin.
    EXPECT_GT(seen[0], 1000);
    EXPECT_GT(seen[2], 1000);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 2), 5);
    for (int i = 0; i < 1000; ++i) {
        float f = r.range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
    }
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.range(0, 1000);
        EXPECT_EQ(x, b.range(0, 1000));
        differs |= x != c.range(0, 1000);
    }
    EXPECT_TRUE(differs);
}
