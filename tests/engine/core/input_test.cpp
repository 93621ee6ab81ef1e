#include <gtest/gtest.h>

#include "engine/core/input.h"

using namespace engine;

TEST(Input, EventsApplyAtTheStartOfAFrame) {
    Input in;
    in.setScreenSize(1080, 1920);
    in.queueWindowPointer(0, PointerPhase::Down, 100, 1800);  // near the bottom of the window
    EXPECT_FALSE(in.pointerHeld(0));
    in.beginFrame();
    EXPECT_TRUE(in.pointerHeld(0));
    ASSERT_EQ(in.pointerEvents().size(), 1u);
    EXPECT_EQ(in.pointerPosition(0), (Vec2{100, 120}));  // origin at the bottom left
    in.queueWindowPointer(0, PointerPhase::Up, 100, 1800);
    in.beginFrame();
    EXPECT_FALSE(in.pointerHeld(0));
    in.beginFrame();
    EXPECT_TRUE(in.pointerEvents().empty());
}

TEST(Input, KeysAreHeldPressedAndReleasedByName) {
    Input in;
    in.queueKey("Space", true);
    in.beginFrame();
    EXPECT_TRUE(in.keyDown("space"));
    EXPECT_TRUE(in.key("SPACE"));
    in.beginFrame();
    EXPECT_FALSE(in.keyDown("space"));
    EXPECT_TRUE(in.key("space"));
    in.queueKey("space", false);
    in.beginFrame();
    EXPECT_TRUE(in.keyUp("space"));
    EXPECT_FALSE(in.key("space"));
}
