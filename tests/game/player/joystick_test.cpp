#include "game/player/joystick.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "tests/game/player/joystick_fixture.h"

namespace {

using namespace engine;

class JoystickTest : public ::testing::Test {
protected:
    World world;
    playertest::StickOnScreen stick{world};
    std::vector<Vec2> values;

    void SetUp() override {
        stick.joystick->OnValueChanged.addListener([this](Vec2 v) { values.push_back(v); });
    }
    void frame() { world.frame(1.f / 60); }
};

TEST_F(JoystickTest, OnlyAReleaseAfterADragOfNinetyPixelsOrMoreAsksForADash) {
    struct Case {
        float maxRadius, drag;
        bool dashes;
    };
    // The drag length is capped at maxRadius, so a stick smaller than 90 never dashes.
    for (Case c : {Case{100, 89, false}, Case{100, 90, true}, Case{100, 400, true}, Case{80, 400, false}}) {
        SCOPED_TRACE(testing::Message() << "maxRadius " << c.maxRadius << " drag " << c.drag);
        stick.joystick->maxRadius = c.maxRadius;
        stick.press({300, 400});
        frame();
        EXPECT_FALSE(stick.joystick->isDash);
        stick.move({300 + c.drag, 400});
        frame();
        stick.release({300 + c.drag, 400});
        frame();
        EXPECT_EQ(stick.joystick->isDash, c.dashes);
        EXPECT_FALSE(stick.joystick->IsDraging());
        EXPECT_EQ(stick.joystick->speed, 0);
    }
    // A tap right after a swipe has dragged nowhere: no dash.
    stick.joystick->maxRadius = 100;
    stick.press({300, 400});
    stick.move({500, 400});
    frame();
    stick.release({500, 400});
    frame();
    ASSERT_TRUE(stick.joystick->isDash);
    stick.press({300, 400});
    stick.release({300, 400});
    frame();
    EXPECT_FALSE(stick.joystick->isDash);
}

TEST_F(JoystickTest, RaisesTheKnobPlaceEveryFrameAndRestsAfterRelease) {
    const Vec2 rest = stick.base->anchoredPosition;
    stick.press({300, 400});
    frame();
    // The base jumped under the finger.
    EXPECT_NEAR(stick.base->screenCenter().x, 300, 0.01);
    EXPECT_NEAR(stick.base->screenCenter().y, 400, 0.01);
    stick.move({303, 404});  // a drag of 5 pixels still puts the knob 85 out
    frame();
    values.clear();
    frame();
    frame();  // the finger rests: the value keeps coming
    ASSERT_EQ(values.size(), 2u);
    EXPECT_NEAR(values[1].x, 0.85f * 0.6f, 1e-5);
    EXPECT_NEAR(values[1].y, 0.85f * 0.8f, 1e-5);
    EXPECT_EQ(stick.joystick->speed, 1);
    EXPECT_NEAR(stick.joystick->radius, 5, 1e-4);

    stick.release({303, 404});
    frame();
    values.clear();
    frame();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], (Vec2{0, 0}));
    EXPECT_EQ(stick.base->anchoredPosition, rest);
    EXPECT_EQ(stick.joystick->direction, (Vec2{0, 0}));
}

TEST_F(JoystickTest, FollowsOnlyTheFingerItTracksOnItsActivatedAxes) {
    stick.joystick->activatedAxis = Joystick::Horizontal;
    std::vector<Vec2> downs;
    stick.joystick->OnPointerDown.addListener([&](Vec2 p) { downs.push_back(p); });
    stick.press({300, 400}, 0);
    stick.press({700, 900}, 1);  // a second finger while one is tracked
    frame();
    EXPECT_EQ(downs, (std::vector<Vec2>{{300, 400}}));
    stick.move({900, 100}, 1);
    stick.move({300, 500}, 0);  // straight up: the horizontal-only knob stays at the centre
    frame();
    EXPECT_EQ(stick.knob->anchoredPosition, (Vec2{0, 0}));
    EXPECT_EQ(stick.joystick->direction, (Vec2{0, 100}));
    stick.release({900, 100}, 1);
    frame();
    EXPECT_TRUE(stick.joystick->IsDraging());
}

}  // namespace
