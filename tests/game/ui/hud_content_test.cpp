// The HUD as the game ships it, on a portrait phone screen at two sizes: every element of each
// face lies on the screen with readable texts, and its buttons work through real presses.
#include <gtest/gtest.h>

#include "tests/support/frame_step.h"
#include "tests/support/shipped_content.h"

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/register.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/fx/register.h"
#include "engine/scene/render_system.h"
#include "engine/storage/store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/flow/flow_types.h"
#include "game/flow/stage_controller.h"
#include "game/player/joystick.h"
#include "game/player/player_types.h"
#include "game/save/utils.h"
#include "game/ui/game_ui_types.h"
#include "game/ui/keyboard_controls.h"
#include "game/ui/ui_controller.h"
#include "tests/game/ui/hud_scene_test.h"

namespace {

using testsupport::shippedContentDir;

using testsupport::ScreenSize;

// Runs every test once per screen size. The size under test reaches the input system before the
// scene loads, and the layout checks read the same parameter again. Each test starts from the
// loaded scene at stage 2, level 3, after one second of frames.
class HudContent : public ::testing::TestWithParam<ScreenSize> {
protected:
    void SetUp() override {
        prepareHudTest();
        world.input().setScreenSize(GetParam().width, GetParam().height);
        world.registerScene("Game", [](engine::World& w) {
            auto t = engine::loadTemplate("UI/Hud");
            // A fatal assertion returns only from the function it stands in, so a template that
            // fails to load leaves this callback early while SetUp carries on.
            ASSERT_TRUE(t);
            w.instantiate(*t);
        });
        // The record is written before the total is asked for, and both are in place before the
        // scene loads, so the HUD starts with level 3 as the current one.
        StageController::Write({2, 3});
        Utils::SetStage(StageController::GetTotalLevelPass());
        world.loadScene("Game");
        run(1);
    }
    void run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame count; a quotient of 5.9999 would
        // otherwise be cut to 5 frames.
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) world.frame(kStep);
    }
    // A missing element is reported with its path, and null is still returned because the
    // expectation does not end the test.
    engine::GameObject* at(const std::string& path) {
        engine::GameObject* o = world.findPath("Hud/" + path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // Every drawn element that is shown lies on the screen; every text, shown or not, is at
    // least 16 pixels high and its box holds its lines.
    void expectLaidOut() {
        const ScreenSize s = GetParam();
        float scale = world.findObject("Hud")->getComponent<engine::Canvas>()->scaleFactor();
        std::vector<engine::Image*> images = world.findAll<engine::Image>(false);
        std::vector<engine::Text*> texts = world.findAll<engine::Text>(true);
        for (engine::Graphic* g : images) expectOnScreen(*g, s);
        for (engine::Text* t : texts) {
            SCOPED_TRACE(t->gameObject().name);
            if (t->gameObject().activeInHierarchy()) expectOnScreen(*t, s);
            // Font sizes are in canvas units and the scale turns them into pixels: at a scale of
            // 0.5, size 32 comes to 16 pixels and just passes.
            EXPECT_GE(t->fontSize * scale, 16);
            // Counts written line breaks only, not lines wrapped by width. Box height and font
            // size share canvas units, so no scale is needed: "A\nB" at size 30 asks for a box 2 *
            // 30 * 1.2 = 72 high.
            int lines = 1;
            for (char c : t->text()) lines += c == '\n';
            EXPECT_GE(t->getComponent<engine::RectTransform>()->rect().height, lines * t->fontSize * 1.2f);
        }
    }
    static void expectOnScreen(const engine::Graphic& g, const ScreenSize& s) {
        if (g.transform().localScale().x == 0) return;  // a popup scaled away
        engine::Rect r = g.getComponent<engine::RectTransform>()->screenRect();
        // Half a pixel of slack on each edge absorbs rounding from the scaling. On a screen 540
        // wide, a right edge at 540.4 passes and one at 541 fails.
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= s.width + 0.5f && r.y + r.height <= s.height + 0.5f)
            << g.gameObject().name << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
    // The click is only queued; the frame that follows delivers it, so callers can check its
    // effect at once.
    void click(const std::string& path) {
        world.input().queueClick("Hud/" + path);
        world.frame(kStep);
    }
    engine::World world{shippedContentDir()};
};

TEST_P(HudContent, TheBetweenLevelsFaceFitsAndItsButtonsWork) {
    EXPECT_TRUE(at("Ingame/PanelMenuUpgrade")->activeSelf());
    // The stick takes touches anywhere below the buttons; only its base and knob wait for play.
    EXPECT_TRUE(at("Ingame/Joystick")->activeSelf());
    EXPECT_FALSE(at("Ingame/Joystick/Background")->activeSelf());
    EXPECT_TRUE(at("Ingame/BarNormal/Levels/Slot3/Marker")->activeSelf());
    expectLaidOut();

    click("Ingame/Setting");
    ASSERT_TRUE(at("Settings")->activeSelf());
    expectLaidOut();
    click("Settings/Box/Sound/On");
    // The default of -1 tells a setting that was never stored apart from a stored 0.
    EXPECT_EQ(engine::Store::instance().getInt("Sound", -1), 0);
    EXPECT_FLOAT_EQ(world.system<engine::AudioSystem>().masterVolume(), 0);
    EXPECT_TRUE(at("Settings/Box/Sound/Off")->activeSelf());
    click("Settings/Box/Close");
    EXPECT_FALSE(at("Settings")->activeSelf());

    // Opening the shop hides Ingame, which holds the buttons pressed above, so this step comes
    // last.
    click("Ingame/Shop");
    EXPECT_FALSE(at("Ingame")->activeSelf());
    EXPECT_TRUE(at("PanelShop")->activeSelf());
}

// Between levels the keys steer the shipped stick as a touch on its area would, and Escape opens
// the settings.
TEST_P(HudContent, TheKeysDriveTheShippedStickAndOpenTheSettings) {
    Joystick* stick = at("Ingame/Joystick")->getComponent<Joystick>();
    ASSERT_NE(stick, nullptr);
    world.input().queueKey("Up", true);
    run(0.1f);
    EXPECT_EQ(stick->fingerId, KeyboardControls::kKeyFinger);
    EXPECT_GT(stick->direction.y, 0);
    // The release and Escape are queued together, so one short run must both let go of the stick
    // and open the settings.
    world.input().queueKey("Up", false);
    world.input().queueKey("Escape", true);
    run(0.1f);
    EXPECT_FALSE(stick->IsDraging());
    EXPECT_TRUE(at("Settings")->activeSelf());
}

TEST_P(HudContent, TheEndScreensAndPopupsFit) {
    for (const char* screen : {"Result", "WaitContinue", "NoAds", "Loading"}) {
        SCOPED_TRACE(screen);
        engine::GameObject* o = at(screen);
        // The screens are switched on directly instead of being reached through play, since only
        // their layout is checked here.
        o->setActive(true);
        // Searching backwards from position 0 matches only at the start, so this is a prefix test:
        // both children are switched on for "Result" and neither for the other screens.
        for (const char* child : {"Result/Continue", "Result/Bonus"})
            if (std::string(child).rfind(screen, 0) == 0) at(child)->setActive(true);
        world.frame(kStep);
        expectLaidOut();
        // Hidden again so that the next screen is measured without this one.
        o->setActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(PortraitPhones, HudContent, ::testing::Values(ScreenSize{540, 960}, ScreenSize{1080, 1920}),
                         [](const auto& info) {
                             // Names each run by its size, such as "540x960". Test names allow
                             // only letters, digits and underscores, so the separator is a plain
                             // x.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
