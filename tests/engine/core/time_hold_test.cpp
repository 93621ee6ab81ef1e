// Pauses of game time are counted holds: each holder releases only its own.
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/time.h"
#include "tests/support/frame_step.h"

using engine::Time;
using engine::TimeHold;

namespace {

TEST(TimeHold, TwoHoldersPauseUntilBothHaveReleasedInAnyOrder) {
    for (bool firstReleasesFirst : {true, false}) {
        SCOPED_TRACE(firstReleasesFirst);
        Time time;
        TimeHold ad(time), cover(time);
        time.advance(kStep);
        EXPECT_EQ(time.time, 0);
        EXPECT_TRUE(time.paused());
        (firstReleasesFirst ? ad : cover).release();
        time.advance(kStep);
        EXPECT_EQ(time.time, 0) << "one holder's resume does not undo the other's pause";
        (firstReleasesFirst ? cover : ad).release();
        time.advance(kStep);
        EXPECT_FLOAT_EQ(static_cast<float>(time.time), kStep);
        EXPECT_EQ(time.holds(), 0);
    }
}

TEST(TimeHold, TakingTwiceCountsOnceAndTheRateIsKept) {
    Time time;
    time.timeScale = 0.5f;
    TimeHold hold;
    hold.take(time);
    hold.take(time);
    EXPECT_EQ(time.holds(), 1);
    hold.release();
    hold.release();  // a second release is nothing: it cannot take another holder's count
    EXPECT_EQ(time.holds(), 0);
    EXPECT_EQ(time.scale(), 0.5f);
}

TEST(TimeHold, AHoldGoesWithItsOwnerAndMovesWithIt) {
    Time time;
    {
        TimeHold scoped(time);
        TimeHold moved = std::move(scoped);
        EXPECT_FALSE(scoped.held());
        EXPECT_TRUE(moved.held());
        EXPECT_EQ(time.holds(), 1);
        TimeHold other(time);
        other = std::move(moved);  // the hold other had is released, the moved one kept
        EXPECT_EQ(time.holds(), 1);
    }
    EXPECT_FALSE(time.paused());
}

}  // namespace
