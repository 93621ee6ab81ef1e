// The joystick's direction arrow: its heading for a stick position and its wiring to the stick.
#include "game/player/direction_arrow.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/player/joystick.h"

using namespace engine;

namespace {

// Gives the tests objects that stay switched off while components are added, so an arrow's
// start-up waits until the test has its surroundings ready.
class DirectionArrowTest : public ::testing::Test {
protected:
    World world;
    GameObject* inactive(const std::string& name) {
        GameObject* o = world.createObject(name);
        o->setActive(false);
        return o;
    }
};

TEST_F(DirectionArrowTest, PointsWhereTheStickIsPushed) {
    struct Case {
        Vec2 stick;
        float degrees;
    };
    // Headings are measured from +x, positive towards +y: (1, 1) gives 45. A push straight left is
    // expected as -180, not 180, although both are the same turn.
    for (Case c : {Case{{0, -1}, -90}, Case{{-1, 0}, -180}, Case{{0, 1}, 90}, Case{{1, 0}, 0}, Case{{1, 1}, 45}})
        EXPECT_NEAR(DirectionArrow::HeadingDegrees(c.stick), c.degrees, 1e-3f) << c.stick.x << "," << c.stick.y;

    GameObject* o = inactive("Arrow");
    // The capture is opened before the arrow is added and activated, so the line about the missing
    // joystick falls inside it.
    log::Capture lines;
    auto* arrow = o->addComponent<DirectionArrow>();
    o->setActive(true);
    EXPECT_TRUE(lines.contains(DirectionArrow::noJoystickLine));

    arrow->UpdateDirectionArrow({0, -1});
    // The heading of -90 reads back as -90 + 360 = 270, the same rotation.
    EXPECT_NEAR(o->transform().localEulerAngles().z, 270, 1e-3f);
    arrow->UpdateDirectionArrow({0, 0});  // a centred stick leaves it as it is
    EXPECT_NEAR(o->transform().localEulerAngles().z, 270, 1e-3f);
}

TEST_F(DirectionArrowTest, UnderTheJoystickFollowsItsEventsAndLeavesThemWhenDestroyed) {
    GameObject* stickObject = inactive("Stick");
    auto* stick = stickObject->addComponent<Joystick>();
    GameObject* o = world.createObject("Arrow", &stickObject->transform());
    o->setActive(false);
    o->addComponent<Image>();
    auto* arrow = o->addComponent<DirectionArrow>();
    // The stick wakes first while the arrow below it is still off, so a ready joystick is above
    // the arrow when that starts.
    stickObject->setActive(true);
    log::Capture lines;
    o->setActive(true);
    EXPECT_FALSE(lines.contains(DirectionArrow::noJoystickLine));
    EXPECT_FALSE(arrow->shown());  // hidden until the stick is pushed
    EXPECT_FALSE(o->getComponent<Image>()->enabled());

    stick->OnValueChanged.invoke({0, 1});
    EXPECT_TRUE(arrow->shown());
    EXPECT_NEAR(o->transform().localEulerAngles().z, 90, 1e-3f);
    stick->OnPointerUp.invoke({0, 0});
    EXPECT_FALSE(arrow->shown());
    // Enabled again, it does not subscribe a second time.
    o->setActive(false);
    o->setActive(true);
    EXPECT_EQ(stick->OnValueChanged.listenerCount(), 1u);
    // A frame runs before the listeners are counted, which leaves room for removal that happens at
    // the end of a frame.
    world.destroy(o);
    world.frame(1 / 60.f);
    EXPECT_EQ(stick->OnValueChanged.listenerCount(), 0u);
    EXPECT_EQ(stick->OnPointerUp.listenerCount(), 0u);
}

}  // namespace
