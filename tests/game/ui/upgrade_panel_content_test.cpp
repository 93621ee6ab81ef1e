// The upgrade panel as the game ships it: laid out on a portrait phone screen at two sizes, and
// bought from through real pointer presses, which a lock cover stops.
#include <gtest/gtest.h>

#include "tests/support/frame_step.h"
#include "tests/support/shipped_content.h"

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/fx/register.h"
#include "engine/storage/store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/save/data_upgrade_item_menu.h"
#include "game/save/utils.h"
#include "game/ui/game_ui_types.h"
#include "game/ui/upgrade_menu.h"

namespace {

using testsupport::shippedContentDir;

using testsupport::ScreenSize;

class UpgradePanelContent : public ::testing::TestWithParam<ScreenSize> {
protected:
    void SetUp() override {
        engine::Store::instance().openInMemory();
        engine::registerUiTypes();
        engine::registerFxTypes();
        game::registerGameUiTypes();
        world.input().setScreenSize(GetParam().width, GetParam().height);
    }
    // The panel under a HUD canvas, shown as the HUD shows it between levels.
    UpgradeMenu* open() {
        engine::GameObject* canvas = world.createObject("Hud");
        canvas->addComponent<engine::RectTransform>();
        canvas->addComponent<engine::Canvas>();
        auto t = engine::loadTemplate("UI/PanelMenuUpgrade");
        EXPECT_TRUE(t);
        if (!t) return nullptr;
        engine::GameObject* panel = world.instantiate(*t, &canvas->transform());
        EXPECT_FALSE(panel->activeSelf());
        panel->setActive(true);
        world.frame(kStep);
        return panel->getComponent<UpgradeMenu>();
    }
    engine::Rect screenRect(const char* path) {
        engine::GameObject* o = world.findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->getComponent<engine::RectTransform>()->screenRect() : engine::Rect{};
    }
    static bool inside(const engine::Rect& inner, const engine::Rect& outer) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
               inner.y + inner.height <= outer.y + outer.height;
    }
    engine::World world{shippedContentDir()};
};

TEST_P(UpgradePanelContent, RowsFitTheScreenSideBySideWithReadableTexts) {
    UpgradeMenu* m = open();
    ASSERT_NE(m, nullptr);
    const ScreenSize s = GetParam();
    engine::Rect screen{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    engine::Rect panel = screenRect("Hud/PanelMenuUpgrade");
    EXPECT_TRUE(inside(panel, screen));
    float lastRight = panel.x;
    for (const std::string row : {"Damage", "Money", "Speed"}) {
        SCOPED_TRACE(row);
        std::string path = "Hud/PanelMenuUpgrade/" + row;
        engine::Rect card = screenRect(path.c_str());
        EXPECT_TRUE(inside(card, panel));
        EXPECT_GT(card.x, lastRight);  // left to right, with a gap
        lastRight = card.x + card.width;
        EXPECT_TRUE(inside(screenRect((path + "/Button").c_str()), card));
    }
    // Every text is at least 16 pixels high on the screen and its box holds a line of it.
    float scale = world.findObject("Hud")->getComponent<engine::Canvas>()->scaleFactor();
    std::vector<engine::Text*> texts = world.findAll<engine::Text>(true);
    // Title, level and price of each row, the maximum, and the promo row's title.
    EXPECT_EQ(texts.size(), 11u);
    for (engine::Text* t : texts) {
        SCOPED_TRACE(t->gameObject().name);
        EXPECT_GE(t->fontSize * scale, 16);
        EXPECT_GE(t->getComponent<engine::RectTransform>()->rect().height, t->fontSize * 1.2f);
    }
    EXPECT_EQ(m->textLevelDamage->text(), "LEVEL 1");
    EXPECT_EQ(m->textMoneySpeed->text(), "50");
}

TEST_P(UpgradePanelContent, PressBuysUntilTheLockCoverTakesThePress) {
    Utils::SetMoney(50);
    UpgradeMenu* m = open();
    ASSERT_NE(m, nullptr);
    world.input().queueClick("Hud/PanelMenuUpgrade/Damage/Button");
    world.frame(kStep);
    EXPECT_EQ(Utils::GetTotalMoney(), 0);
    EXPECT_EQ(DataUpgradeItemMenu::GetLevelUpgradeDamage(), 2);
    EXPECT_TRUE(m->lockUpgradeDamage->activeInHierarchy());

    // Money comes in, but the covered row takes no press until the next load.
    Utils::SetMoney(1000);
    engine::log::Capture log;
    world.input().queueClick("Hud/PanelMenuUpgrade/Damage/Button");
    world.frame(kStep);
    EXPECT_TRUE(log.contains("covered by \"Lock\""));
    EXPECT_EQ(Utils::GetTotalMoney(), 1000);
    EXPECT_EQ(DataUpgradeItemMenu::GetLevelUpgradeDamage(), 2);
}

INSTANTIATE_TEST_SUITE_P(PortraitPhones, UpgradePanelContent, ::testing::Values(ScreenSize{540, 960}, ScreenSize{1080, 1920}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
