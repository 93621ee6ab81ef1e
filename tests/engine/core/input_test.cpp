/*
 * Queues pointer and key events on an Input and checks what a frame sees once beginFrame has
 * applied them. The script tests put a text parser in front: parse sorts the timed lines, feed
 * queues those that are due, and beginFrame makes them visible. Feeding without a following
 * beginFrame therefore changes nothing a test can read.
 */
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
    // Window y runs down from the top, so 1800 in a 1920-high window becomes 1920 - 1800 = 120.
    EXPECT_EQ(in.pointerPosition(0), (Vec2{100, 120}));  // origin at the bottom left
    in.queueWindowPointer(0, PointerPhase::Up, 100, 1800);
    in.beginFrame();
    EXPECT_FALSE(in.pointerHeld(0));
    // A frame with nothing queued drops the previous frame's events.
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
    // The press is reported for one frame, while key stays true until the release.
    EXPECT_FALSE(in.keyDown("space"));
    EXPECT_TRUE(in.key("space"));
    in.queueKey("space", false);
    in.beginFrame();
    EXPECT_TRUE(in.keyUp("space"));
    EXPECT_FALSE(in.key("space"));
}

#include "engine/core/input_script.h"

TEST(InputScript, EventsArriveAtTheirGameTime) {
    auto script = InputScript::parse("# a drag\n0.5 down 540 1400\n0.6 move 600 1300\n\n1.0 up 600 1300\n0.2 key space\n2 click HUD/Panel/Play\n", "drag.txt");
    // The comment and the blank line yield no events.
    ASSERT_EQ(script.events().size(), 5u);
    EXPECT_EQ(script.events().front().text, "space");  // sorted by time
    Input in;
    in.setScreenSize(1080, 1920);
    script.feed(in, 0.2);
    in.beginFrame();
    EXPECT_TRUE(in.keyDown("space"));
    // A key line is a tap: pressed by the feed that reaches its time, released by the next one.
    script.feed(in, 0.21);
    in.beginFrame();
    EXPECT_TRUE(in.keyUp("space"));
    script.feed(in, 0.55);
    in.beginFrame();
    EXPECT_TRUE(in.pointerHeld(0));
    EXPECT_EQ(in.pointerPosition(0), (Vec2{540, 520}));
    // Both the move at 0.6 and the up at 1.0 are due by now, so one frame receives two pointer
    // events.
    script.feed(in, 1.5);
    in.beginFrame();
    EXPECT_FALSE(in.pointerHeld(0));
    EXPECT_EQ(in.pointerEvents().size(), 2u);
    EXPECT_FALSE(script.finished());
    // An event is due when the time equals its own, so the click at 2 is delivered here.
    script.feed(in, 2);
    in.beginFrame();
    EXPECT_EQ(in.clicks(), std::vector<std::string>{"HUD/Panel/Play"});
    EXPECT_TRUE(script.finished());
}

TEST(InputScript, FaultsNameTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"0.5 down 540\n", "s.txt:1: down needs X and Y in pixels"},
        {"\nsoon down 1 2\n", "s.txt:2: \"soon\" is not a time in seconds"},
        {"1 jump\n", "s.txt:1: unknown event \"jump\" (down, move, up, key or click)"},
        {"1 key\n", "s.txt:1: key needs a key name"},
        {"1 up 1 2 3\n", "s.txt:1: unexpected \"3\" at the end of the line"},
        {"-1 up 1 2\n", "s.txt:1: a time cannot be negative"},
    };
    for (const auto& [text, message] : cases) {
        try {
            InputScript::parse(text, "s.txt");
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}
