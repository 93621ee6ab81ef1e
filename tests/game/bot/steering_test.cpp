#include "game/bot/steering.h"

#include <gtest/gtest.h>

namespace {

using bot::Box2;
using engine::Vec2;

TEST(Steering, SegmentCrossesABoxOnlyThroughItsInside) {
    const Box2 box{{-1, -1}, {1, 1}};
    struct Case {
        Vec2 a, b;
        bool crosses;
    };
    for (const Case& c : {Case{{-3, 0}, {3, 0}, true}, Case{{-3, 2}, {3, 2}, false}, Case{{0, 0}, {0, 5}, true},
                          Case{{-3, -3}, {-1.5f, -1.5f}, false}, Case{{2, 0}, {5, 0}, false},
                          Case{{-3, 1}, {3, 1}, false}, Case{{-2, -3}, {2, 3}, true}}) {
        SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y);
        EXPECT_EQ(bot::segmentCrossesBox(c.a, c.b, box), c.crosses);
    }
}

TEST(Steering, TurnsOffTheLineOnlyAsFarAsTheTrapNeedsToTheSideItPrefers) {
    const Box2 trap[] = {{{-2, 1}, {2, 2}}};
    // Clear ahead: straight on.
    bot::SteerChoice c = bot::steerClear({5, 0}, {0, 1}, trap, 2, 1, nullptr);
    EXPECT_EQ(c.side, 0);
    EXPECT_FLOAT_EQ(c.direction.y, 1);
    // The trap ahead: a turn, to the preferred side first, then to the other.
    for (int side : {1, -1}) {
        c = bot::steerClear({0, 0}, {0, 1}, trap, 2, side, nullptr);
        EXPECT_EQ(c.side, side);
        EXPECT_NEAR(c.direction.length(), 1, 1e-5f);
        EXPECT_FALSE(bot::segmentCrossesBox({0, 0}, c.direction * 2, trap[0]));
        EXPECT_LT(c.direction.x * static_cast<float>(side), 0);  // anticlockwise from +y is -x
    }
    // A wall (by the walkable distance) on the left leaves the right.
    c = bot::steerClear({0, 0}, {0, 1}, trap, 2, 1, [](Vec2, Vec2 to) { return to.x < 0 ? 0.1f : 2.f; });
    EXPECT_GT(c.direction.x, 0);
}

TEST(Steering, InsideATrapTheWayOutComesFirstAndBoxedInThereIsNoWay) {
    const Box2 trap[] = {{{-2, -1}, {2, 1}}};
    bot::SteerChoice c = bot::steerClear({1.5f, 0}, {-1, 0}, trap, 2, 1, nullptr);
    EXPECT_FLOAT_EQ(c.direction.x, 1);  // the near side, whatever the goal
    const Box2 ring[] = {{{-3, 1}, {3, 2}}, {{-3, -2}, {3, -1}}, {{1, -3}, {2, 3}}, {{-2, -3}, {-1, 3}}};
    c = bot::steerClear({0, 0}, {0, 1}, ring, 2, 1, nullptr);
    EXPECT_EQ(c.direction.length(), 0);
}

}  // namespace
