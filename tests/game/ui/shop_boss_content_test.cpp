// The shop and the boss screens as the game ships them: laid out on a portrait phone screen at
// two sizes, with a card bought through a real pointer press.
#include <gtest/gtest.h>

#include "engine/anim/register.h"
#include "engine/scene/render_system.h"
#include "game/player/player_types.h"

#include "tests/support/frame_step.h"
#include "tests/support/shipped_content.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/storage/store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/flow/game_manager.h"
#include "game/flow/stage_controller.h"
#include "game/save/utils.h"
#include "game/ui/boss_reward.h"
#include "game/ui/game_ui_types.h"
#include "game/ui/shop_controller.h"
#include "game/ui/select_hat.h"
#include "game/ui/select_weapon.h"
#include "game/ui/shop_icons.h"

namespace {

using testsupport::shippedContentDir;

using testsupport::ScreenSize;

// Runs each test once per screen size. The world reads the shipped content, and its bare canvas
// stands in for the HUD as the parent of the panels.
class ShopBossContent : public ::testing::TestWithParam<ScreenSize> {
protected:
    void SetUp() override {
        engine::Store::instance().openInMemory();
        engine::registerUiTypes();
        engine::registerAnimTypes();  // the boss screens' clips
        game::registerGameUiTypes();
        game::registerPlayerTypes();  // the hats of the preview are drawn models
        engine::registerRenderTypes();
        world.input().setScreenSize(GetParam().width, GetParam().height);
        // An empty scene under the name the game loads, so a purchase that reloads it has
        // something to run.
        world.registerScene("Game", [](engine::World&) {});
        canvas = world.createObject("Hud");
        canvas->addComponent<engine::RectTransform>();
        canvas->addComponent<engine::Canvas>();
    }
    // Loads a shipped panel under the canvas, shows it and runs one frame so that its components
    // start and its layout settles. Returns null after a recorded failure when the template does
    // not load, so callers assert on the result.
    engine::GameObject* open(const char* path) {
        auto t = engine::loadTemplate(path);
        EXPECT_TRUE(t) << path;
        if (!t) return nullptr;
        engine::GameObject* panel = world.instantiate(*t, &canvas->transform());
        EXPECT_FALSE(panel->activeSelf()) << path;  // the HUD shows it
        panel->setActive(true);
        world.frame(kStep);
        return panel;
    }
    // Every visible text inside the screen, at least 16 pixels high, in a box that holds a line.
    void expectReadable() {
        const ScreenSize s = GetParam();
        // Font sizes are in canvas units, and the scale turns them into screen pixels: a size of
        // 32 at a scale of 0.5 is just the 16 pixels allowed.
        float scale = canvas->getComponent<engine::Canvas>()->scaleFactor();
        for (engine::Text* t : world.findAll<engine::Text>()) {
            SCOPED_TRACE(t->gameObject().name);
            auto* rt = t->getComponent<engine::RectTransform>();
            engine::Rect r = rt->screenRect();
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            // Half a pixel is allowed at the right and bottom edges for rounding in the scaled
            // layout; the left and top edges get none.
            EXPECT_LE(r.x + r.width, s.width + 0.5f);
            EXPECT_LE(r.y + r.height, s.height + 0.5f);
            EXPECT_GE(t->fontSize * scale, 16);
            // Both sides are in canvas units, so no scale is applied: a font of 40 needs a box at
            // least 48 high.
            EXPECT_GE(rt->rect().height, t->fontSize * 1.2f);
        }
    }
    engine::World world{shippedContentDir()};
    engine::GameObject* canvas = nullptr;
};

TEST_P(ShopBossContent, ShopHoldsEveryPlayerGunAndTheHatsReadably) {
    engine::GameObject* shop = open("UI/PanelShop");
    ASSERT_NE(shop, nullptr);
    std::set<int> guns;
    // The argument takes in inactive cards too, as one tab's cards are hidden while the other is
    // open. A set folds duplicate indexes together, so it proves that no gun is absent, not that
    // none appears twice; the next test counts the cards.
    for (SelectWeapon* w : world.findAll<SelectWeapon>(true)) guns.insert(w->index);
    EXPECT_EQ(guns, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(world.findAll<SelectHat>(true).size(), 8u);
    // The starting gun and the first hat are free, so a new player owns something to equip.
    for (BaseSelectInShop* c : world.findAll<BaseSelectInShop>(true))
        if (c->index == 0) {
            EXPECT_EQ(c->typeBuy, BaseSelectInShop::TypeBuy::isFree);
        }
    expectReadable();

    // The colour of a tab's button is what tells the player which tab is open.
    auto face = [&](const char* tab) { return world.findPath(std::string("Hud/PanelShop/") + tab)->getComponent<engine::Image>()->color; };
    const ShopController* controller = world.findFirst<ShopController>();
    EXPECT_EQ(face("BtnWeapon"), controller->tabOpenColor);
    EXPECT_EQ(face("BtnHat"), controller->tabClosedColor);
    // The click is only queued here; the frame that follows delivers it.
    world.input().queueClick("Hud/PanelShop/BtnHat");
    world.frame(kStep);
    EXPECT_FALSE(world.findPath("Hud/PanelShop/Cards/ShopGun")->activeSelf());
    EXPECT_EQ(face("BtnWeapon"), controller->tabClosedColor);
    EXPECT_EQ(face("BtnHat"), controller->tabOpenColor);
    // Checked again because the hat cards' texts were hidden during the first pass.
    expectReadable();
}

TEST_P(ShopBossContent, EveryCardShowsItsItemsPictureFromTheShippedSprites) {
    ASSERT_NE(open("UI/PanelShop"), nullptr);
    world.input().queueClick("Hud/PanelShop/BtnHat");  // both tabs have been shown
    world.frame(kStep);
    const std::vector<BaseSelectInShop*> cards = world.findAll<BaseSelectInShop>(true);
    ASSERT_EQ(cards.size(), 13u + 8u);
    for (BaseSelectInShop* c : cards) {
        SCOPED_TRACE(c->gameObject().name);
        const engine::Image* picture = c->imgPicture.get();
        ASSERT_NE(picture, nullptr);
        // Guns and hats both count their indexes from 0, so the card's component decides which
        // table of pictures the index belongs to.
        const bool gun = c->gameObject().getComponent<SelectWeapon>() != nullptr;
        EXPECT_EQ(picture->sprite.name, gun ? GunIconSprite(*PlayerGunMode(c->index)) : HatIconSprite(c->index));
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(shippedContentDir()) / "Sprites" /
                                            (picture->sprite.name + ".png")));
        EXPECT_FALSE(picture->raycastTarget) << "a press on the picture reaches the card";
    }
}

TEST_P(ShopBossContent, PressOnAMoneyCardBuysTheGun) {
    // Exactly the price of gun 1: 500 - 500 leaves the 0 expected below, so a changed price in the
    // shipped shop fails here.
    Utils::SetMoney(500);
    ASSERT_NE(open("UI/PanelShop"), nullptr);
    world.frame(kStep);
    world.input().queueClick("Hud/PanelShop/Cards/ShopGun/Gun1/Button");
    world.frame(kStep);
    EXPECT_EQ(Utils::GetTotalMoney(), 0);
    // Buying also equips: the gun in use becomes the one bought.
    EXPECT_EQ(Utils::GetIndexWeapon(), 1);
}

TEST_P(ShopBossContent, BossScreensShowTheShippedContracts) {
    // The first number picks the contract, which the panel shows as CONTRACT 7; the reward panel
    // reads the same record.
    StageController::Write({7, 5});
    ASSERT_NE(open("UI/PanelContract"), nullptr);
    EXPECT_EQ(world.findPath("Hud/PanelContract/ContractNumber")->getComponent<engine::Text>()->text(), "CONTRACT 7");
    EXPECT_EQ(world.findPath("Hud/PanelContract/BossName")->getComponent<engine::Text>()->text(), "Nova Prime");
    expectReadable();
    // The contract panel goes first, with a frame to take it away, so that the second readability
    // check sees the reward panel's texts alone.
    world.destroy(world.findPath("Hud/PanelContract"));
    world.frame(kStep);
    ASSERT_NE(open("UI/PanelReward"), nullptr);
    EXPECT_EQ(world.findPath("Hud/PanelReward/BossNameNew")->getComponent<engine::Text>()->text(), "Supernova Zed");
    expectReadable();
    // Only the contract just won shows; the first press brings in the next one in its place.
    auto scaleOf = [&](const char* path) { return world.findPath(std::string("Hud/PanelReward/") + path)->transform().localScale().x; };
    EXPECT_EQ(scaleOf("BossName"), 1);
    EXPECT_EQ(scaleOf("BossNameNew"), 0);
    world.input().queueClick("Hud/PanelReward/Ok");
    // The swap is animated, so it gets 60 steps to finish. The checks after it are exact: the
    // scales must end on 0 and 1, not merely near them.
    for (int i = 0; i < 60; ++i) world.frame(kStep);
    EXPECT_EQ(scaleOf("BossName"), 0);
    EXPECT_EQ(scaleOf("BossNameNew"), 1);
    EXPECT_EQ(scaleOf("BossAvatarNew"), 1);
}

// Every contract has a drawn portrait among the sprites.
TEST(ShippedBossContracts, EveryRecordHasAPortrait) {
    const engine::Json list = engine::Json::parse(std::ifstream(shippedContentDir() + "/UI/ListBossData.json"));
    // Stops a short or empty list from passing the loop without checking anything.
    ASSERT_GE(list["listBossData"].size(), 12u);
    for (const auto& record : list["listBossData"]) {
        const std::string avatar = record["bossAvatar"].get<std::string>();
        EXPECT_TRUE(std::filesystem::exists(shippedContentDir() + "/Sprites/" + avatar + ".png")) << avatar;
    }
}

// Two sizes of the same 9:16 shape, one twice the other, so what differs is the canvas scale. The
// names come out as 540x960 and 1080x1920, since test names allow only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(PortraitPhones, ShopBossContent, ::testing::Values(ScreenSize{540, 960}, ScreenSize{1080, 1920}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
