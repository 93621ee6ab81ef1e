// The engine's invariant checks as a debug build has them, whatever this test is built as.
#undef NDEBUG
#include "engine/core/engine_assert.h"

#include <gtest/gtest.h>

namespace {

int brokenWhenOdd(int n) {
    ENGINE_ASSERT(n % 2 == 0, "counts stay even");
    return n / 2;
}

}  // namespace

TEST(EngineAssert, AHeldInvariantLetsTheCodeRunOn) { EXPECT_EQ(brokenWhenOdd(8), 4); }

TEST(EngineAssertDeathTest, ABrokenInvariantStopsTheProgramNamingItAndWhereItBroke) {
    EXPECT_DEATH(brokenWhenOdd(3),
                 "engine_assert_test.cpp:[0-9]+: engine invariant broken: counts stay even \\(n % 2 == 0\\)");
}
