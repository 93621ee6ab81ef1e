// The keys drive the HUD's joystick through its own handlers, from real key events.
#include "game/ui/keyboard_controls.h"

#include "tests/game/ui/hud_fixture.h"

namespace {

using engine::Vec2;

class KeyboardTest : public hudtest::HudTest {
protected:
    Joystick* stick = nullptr;
    std::vector<Vec2> values;
    int presses = 0;

    void SetUp() override {
        HudTest::SetUp();
        load();
        engine::GameObject* area = world.findPath("Hud/Joystick");
        ASSERT_TRUE(area && area->activeInHierarchy());  // a new player's first level shows it
        auto* knob = world.createObject("Knob", &area->transform())->addComponent<engine::RectTransform>();
        stick = area->addComponent<Joystick>();
        stick->handle = knob;
        stick->OnValueChanged.addListener([this](Vec2 v) { values.push_back(v); });
        stick->OnPointerDown.addListener([this](Vec2) { ++presses; });
        world.findPath("Hud")->addComponent<KeyboardControls>();
    }
    void key(const char* name, bool down) { world.input().queueKey(name, down); }
    // The stick's value after two frames: the keys act in the first, the stick reports in both.
    Vec2 settle() {
        world.frame(hudtest::dt);
        world.frame(hudtest::dt);
        return values.back();
    }
};

TEST_F(KeyboardTest, ArrowsAndWasdSteerAsADragOfTheStickWould) {
    struct Case {
        std::vector<const char*> keys;
        Vec2 value;
    };
    const float d = 0.85f / std::sqrt(2.f);
    for (const Case& c : {Case{{"Right"}, {0.85f, 0}}, Case{{"w", "d"}, {d, d}}, Case{{"Left", "Down"}, {-d, -d}},
                          Case{{"s"}, {0, -0.85f}}, Case{{"a", "d"}, {0, 0}}}) {
        SCOPED_TRACE(c.keys.front());
        for (const char* k : c.keys) key(k, true);
        Vec2 v = settle();
        EXPECT_NEAR(v.x, c.value.x, 1e-4f);
        EXPECT_NEAR(v.y, c.value.y, 1e-4f);
        for (const char* k : c.keys) key(k, false);
        v = settle();
        EXPECT_EQ(v.x, 0);
        EXPECT_EQ(v.y, 0);
        EXPECT_FALSE(stick->IsDraging());
        EXPECT_FALSE(stick->isDash);  // lifting the keys is a short release, never a swipe
    }
    EXPECT_EQ(presses, 4);  // one press per steer (left and right together steer nowhere)
}

TEST_F(KeyboardTest, SpaceIsTheSwipeInTheLastDirectionAndHeldKeysSteerOnAfterIt) {
    key("Up", true);
    settle();
    key("Space", true);
    world.frame(hudtest::dt);
    EXPECT_TRUE(stick->isDash);
    EXPECT_GE(stick->radius, Joystick::kDashRadius);
    key("Space", false);
    Vec2 v = settle();  // still steering up: a new press after the swipe
    EXPECT_NEAR(v.y, 0.85f, 1e-4f);
    EXPECT_TRUE(stick->IsDraging());
    EXPECT_EQ(presses, 2);
}

TEST_F(KeyboardTest, KeysLeaveARealFingerAloneAndDoNothingWhileTheStickIsHidden) {
    // A finger holds the stick (the fixture's area has no graphic to hit, so it is handed over).
    stick->onPointerDown({0, {540, 400}, {540, 400}, {}, nullptr});
    ASSERT_EQ(stick->fingerId, 0);
    key("Right", true);
    key("Space", true);
    settle();
    EXPECT_EQ(stick->fingerId, 0);
    EXPECT_FALSE(stick->isDash);
    EXPECT_EQ(values.back().x, 0);

    stick->RestJoystick();
    stick->gameObject().setActive(false);
    const int before = presses;
    key("Right", false);
    key("Up", true);
    settle();
    EXPECT_EQ(presses, before);
}

// The shipped HUD names the stick's base as its joystick, the base hidden between levels while
// the stick's area (its parent) already takes touches: the keys steer through the area's stick.
TEST_F(KeyboardTest, TheStickIsFoundAboveAHiddenPartOfItThatTheHudNames) {
    engine::GameObject* area = world.createObject("Area", &world.findPath("Hud")->transform());
    area->addComponent<engine::RectTransform>();
    engine::GameObject* base = world.createObject("Base", &area->transform());
    base->addComponent<engine::RectTransform>();
    base->setActive(false);
    auto* other = area->addComponent<Joystick>();
    other->handle = base->getComponent<engine::RectTransform>();
    world.findFirst<UIController>()->joystick = base;
    key("Right", true);
    world.frame(hudtest::dt);
    EXPECT_EQ(other->fingerId, KeyboardControls::kKeyFinger);
    EXPECT_FALSE(stick->IsDraging());
}

TEST_F(KeyboardTest, EscapeOpensTheSettingsPanelAndClosesItAgain) {
    ASSERT_FALSE(shown("Settings"));
    key("Escape", true);
    world.frame(hudtest::dt);
    EXPECT_TRUE(shown("Settings"));
    key("Escape", false);
    world.frame(hudtest::dt);
    key("Escape", true);
    world.frame(hudtest::dt);
    EXPECT_FALSE(shown("Settings"));
}

}  // namespace
