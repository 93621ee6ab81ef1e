/*
 * Tests the menu that sells damage, money and speed upgrades, using a small panel built from JSON
 * instead of shipped content. The fixture compiles that panel at each scene load, the tests press
 * its buttons, and the results are read from the texts, the lock covers and the saved data. Money
 * and field overrides must be set before load, because the menu decides its covers and prices when
 * it starts. Saved values live in an in-memory store that outlasts a scene load, which lets a test
 * load again and see what was kept.
 */
#include "game/ui/upgrade_menu.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/fx/register.h"
#include "engine/storage/store.h"
#include "engine/ui/ui_system.h"
#include "game/save/data_upgrade_item_menu.h"
#include "game/save/utils.h"
#include "game/ui/game_ui_types.h"
#include "tests/support/frame_step.h"

namespace {

using D = DataUpgradeItemMenu;

// One row of the panel as content lays it out: button, level and price texts, a hidden lock
// cover and an effect that waits to be played.
engine::Json row(const std::string& name) {
    auto text = [](const char* n) { return engine::Json{{"name", n}, {"components", {{{"type", "Text"}}}}}; };
    return {{"name", name},
            {"children",
             {{{"name", "Button"}, {"components", {{{"type", "Button"}}}}},
              text("Level"),
              text("Price"),
              {{"name", "Lock"}, {"active", false}},
              {{"name", "Effect"},
               {"components", {{{"type", "ParticleSystem"}, {"playOnAwake", false}, {"loop", false}, {"burstCount", 5}}}}}}}};
}

// The scene "Game" holds the upgrade panel; each load builds it afresh from the stored values.
class UpgradeMenuTest : public ::testing::Test {
protected:
    // The store is opened first so that levels and prices start from their defaults in each test.
    // The component types must be registered before a scene loads, since the panel's JSON refers
    // to them by name.
    void SetUp() override {
        store.openInMemory();
        engine::registerUiTypes();
        engine::registerFxTypes();
        game::registerGameUiTypes();
        // The panel is built inside the callback, at load time, so overrides written after SetUp
        // still take effect.
        world.registerScene("Game", [this](engine::World& w) { w.instantiate(*panel()); });
    }

    std::shared_ptr<engine::Template> panel() {
        engine::Json menu = {{"type", "UpgradeMenu"}, {"damagePlus", 1.5}, {"moneyPlus", 2}, {"speedPlus", 0.3},
                             {"maxSpeedPlus", 1}, {"textMaxSpeedUpgrade", "MaxSpeed"}};
        // Builds the field names and node paths from the row name: for "Damage", btnDamage points
        // at "Damage/Button" and textMoneyDamage at "Damage/Price".
        for (const char* r : {"Damage", "Money", "Speed"}) {
            std::string s = r;
            menu["btn" + s] = s + "/Button";
            menu["textLevel" + s] = s + "/Level";
            menu["textMoney" + s] = s + "/Price";
            menu["lockUpgrade" + s] = s + "/Lock";
            menu["parUpgrade" + s] = s + "/Effect";
        }
        // Overrides are copied last so that a test's value replaces the default, as when
        // maxSpeedPlus goes from 1 to 100.
        for (auto& [field, value] : overrides.items()) menu[field] = value;
        engine::Json root = {{"name", "PanelMenuUpgrade"},
                             {"components", {menu}},
                             {"children",
                              {row("Damage"), row("Money"), row("Speed"),
                               {{"name", "MaxSpeed"}, {"components", {{{"type", "Text"}}}}}}}};
        return engine::Template::compile(root, "test", world.resources(), world.layers());
    }

    // Loads the scene (at the end of the first frame) and runs its first frame, so the menu has
    // been created and started.
    UpgradeMenu* load() {
        world.loadScene("Game");
        world.frame(kStep);
        world.frame(kStep);
        // A later load builds a new menu, so callers must take the new pointer and drop the old
        // one.
        return world.findFirst<UpgradeMenu>();
    }

    // Clicks the component directly, past any lock cover, so the menu's own checks are what a
    // refused press meets.
    static void press(const engine::Ref<engine::Button>& b) { b->click(); }
    static std::string text(const engine::Ref<engine::Text>& t) { return t->text(); }
    static bool shown(const engine::Ref<engine::GameObject>& o) { return o->activeSelf(); }
    // What a purchase may change, to see that a refused one changed none of it.
    static std::array<float, 10> saved() {
        return {static_cast<float>(Utils::GetTotalMoney()),
                D::GetValueUpgradeDamage(),
                static_cast<float>(D::GetValueUpgradeMoney()),
                D::GetValueUpgradeSpeed(),
                static_cast<float>(D::GetLevelUpgradeDamage()),
                static_cast<float>(D::GetLevelUpgradeMoney()),
                static_cast<float>(D::GetLevelUpgradeSpeed()),
                static_cast<float>(D::GetMoneyBuyUpgradeDamage()),
                static_cast<float>(D::GetMoneyBuyUpgradeMoney()),
                static_cast<float>(D::GetMoneyBuyUpgradeSpeed())};
    }

    engine::Store& store = engine::Store::instance();
    engine::World world;
    engine::Json overrides = engine::Json::object();
};

TEST_F(UpgradeMenuTest, RowsShowLevelAndPriceOfEachCurveWithTheDefaultSteps) {
    // With the default limit of 1 the fourth speed purchase would reach 1.2 and cover the row, and
    // the lock check at the end would fail.
    overrides["maxSpeedPlus"] = 100;
    Utils::SetMoney(100000);
    UpgradeMenu* m = load();
    ASSERT_NE(m, nullptr);
    struct Prices {
        int damage, money, speed;
    };
    // Prices by level, all from 50: damage grows by 100 a level, money by 200, and speed by 100,
    // 200, 300 and then 400, which gives 1050 at level 5.
    const Prices table[] = {{50, 50, 50}, {150, 250, 150}, {250, 450, 350}, {350, 650, 650}, {450, 850, 1050}};
    int spent = 0;
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const Prices& p = table[n - 1];
        std::string level = "LEVEL " + std::to_string(n);
        EXPECT_EQ(text(m->textLevelDamage), level);
        EXPECT_EQ(text(m->textLevelMoney), level);
        EXPECT_EQ(text(m->textLevelSpeed), level);
        EXPECT_EQ(text(m->textMoneyDamage), std::to_string(p.damage));
        EXPECT_EQ(text(m->textMoneyMoney), std::to_string(p.money));
        EXPECT_EQ(text(m->textMoneySpeed), std::to_string(p.speed));
        // Level 5 is read but not bought, so each row ends with four purchases, the factor used in
        // the checks below.
        if (n == 5) break;
        press(m->btnDamage);
        press(m->btnMoney);
        press(m->btnSpeed);
        spent += p.damage + p.money + p.speed;
        EXPECT_EQ(Utils::GetTotalMoney(), 100000 - spent);
    }
    EXPECT_FLOAT_EQ(D::GetValueUpgradeDamage(), 4 * 1.5f);
    EXPECT_EQ(D::GetValueUpgradeMoney(), 4 * 2);
    // The value is a sum of repeated float additions of 0.3, hence the tolerance.
    EXPECT_NEAR(D::GetValueUpgradeSpeed(), 4 * 0.3f, 1e-5);
    // Reads the raw key, spelled as it is stored, so renaming it fails here instead of losing
    // players' saved prices. The default of -1 tells a missing key from a real price.
    EXPECT_EQ(store.getInt("DBUY_MONEY_AMAGE_UPGRADE_DATA_", -1), 450);
    EXPECT_FALSE(shown(m->lockUpgradeDamage) || shown(m->lockUpgradeMoney) || shown(m->lockUpgradeSpeed));
}

TEST_F(UpgradeMenuTest, EditedStepsSetTheCurves) {
    overrides["theAmountAddedAfterEachUpgrade_Damage"] = 10;
    overrides["theAmountAddedAfterEachUpgrade_Money"] = 20;
    overrides["theAmountAddedAfterEachUpgrade_Speed"] = 30;
    overrides["maxSpeedPlus"] = 100;
    Utils::SetMoney(100000);
    UpgradeMenu* m = load();
    for (int i = 0; i < 3; ++i) {
        press(m->btnDamage);
        press(m->btnMoney);
        press(m->btnSpeed);
    }
    // Three purchases give 50 + 30 = 80 for damage, 50 + 120 = 170 for money, whose step counts
    // twice, and 50 + 180 = 230 for speed, whose step is multiplied by the level being left.
    EXPECT_EQ(D::GetMoneyBuyUpgradeDamage(), 50 + 3 * 10);
    EXPECT_EQ(D::GetMoneyBuyUpgradeMoney(), 50 + 3 * 2 * 20);
    EXPECT_EQ(D::GetMoneyBuyUpgradeSpeed(), 50 + 30 * (1 + 2 + 3));
}

TEST_F(UpgradeMenuTest, SpeedIsBoughtFourTimesThenShowsMax) {
    Utils::SetMoney(100000);
    UpgradeMenu* m = load();
    EXPECT_EQ(text(m->textMaxSpeedUpgrade), "");
    // The limit is tested before the step is added: 0.9 is still below 1, so a fourth purchase
    // goes through and ends at 1.2.
    const float expected[] = {0.3f, 0.6f, 0.9f, 1.2f};
    for (float value : expected) {
        EXPECT_FALSE(shown(m->lockUpgradeSpeed));
        press(m->btnSpeed);
        EXPECT_NEAR(D::GetValueUpgradeSpeed(), value, 1e-5);
    }
    EXPECT_TRUE(shown(m->lockUpgradeSpeed));  // the fourth purchase's refresh covers the row
    EXPECT_EQ(text(m->textMaxSpeedUpgrade), "");
    auto before = saved();
    // The press past the limit is what writes the maximum text in this session; it must cost
    // nothing and leave the level alone.
    press(m->btnSpeed);
    EXPECT_EQ(text(m->textMaxSpeedUpgrade), "MAX !");
    EXPECT_EQ(saved(), before);
    EXPECT_EQ(text(m->textLevelSpeed), "LEVEL 5");

    // Damage and money have no maximum.
    for (int i = 0; i < 12; ++i) {
        press(m->btnDamage);
        press(m->btnMoney);
    }
    EXPECT_EQ(D::GetLevelUpgradeDamage(), 13);
    EXPECT_EQ(D::GetLevelUpgradeMoney(), 13);

    // The next load shows the maximum as soon as the menu starts.
    m = load();
    EXPECT_EQ(text(m->textMaxSpeedUpgrade), "MAX !");
    EXPECT_TRUE(shown(m->lockUpgradeSpeed));
    EXPECT_FALSE(shown(m->lockUpgradeDamage));
}

TEST_F(UpgradeMenuTest, ExactBalanceBuysAndLeavesNothing) {
    Utils::SetMoney(50);
    UpgradeMenu* m = load();
    // A balance equal to the price counts as enough, for the cover as well as for the purchase.
    EXPECT_FALSE(shown(m->lockUpgradeDamage));
    press(m->btnDamage);
    EXPECT_EQ(Utils::GetTotalMoney(), 0);
    EXPECT_EQ(D::GetLevelUpgradeDamage(), 2);
    EXPECT_EQ(D::GetMoneyBuyUpgradeDamage(), 150);
    EXPECT_FLOAT_EQ(D::GetValueUpgradeDamage(), 1.5f);
    EXPECT_EQ(text(m->textLevelDamage), "LEVEL 2");
    EXPECT_EQ(text(m->textMoneyDamage), "150");
    // The row's effect does not play on awake, so isPlaying can only come from the purchase, and
    // the money row must stay still.
    EXPECT_TRUE(m->parUpgradeDamage->isPlaying());
    EXPECT_FALSE(m->parUpgradeMoney->isPlaying());
    // Nothing is left for any row.
    EXPECT_TRUE(shown(m->lockUpgradeDamage) && shown(m->lockUpgradeMoney) && shown(m->lockUpgradeSpeed));
}

TEST_F(UpgradeMenuTest, TooLittleMoneyChangesNothingAndCoversTheRow) {
    // One below the starting price of 50, the largest balance that must be refused.
    Utils::SetMoney(49);
    UpgradeMenu* m = load();
    auto before = saved();
    for (auto* b : {&m->btnDamage, &m->btnMoney, &m->btnSpeed}) press(*b);
    EXPECT_EQ(saved(), before);
    EXPECT_TRUE(shown(m->lockUpgradeDamage) && shown(m->lockUpgradeMoney) && shown(m->lockUpgradeSpeed));
    EXPECT_FALSE(m->parUpgradeDamage->isPlaying() || m->parUpgradeMoney->isPlaying() || m->parUpgradeSpeed->isPlaying());
    // A refusal for lack of money must not be shown as reaching the speed limit.
    EXPECT_EQ(text(m->textMaxSpeedUpgrade), "");
}

TEST_F(UpgradeMenuTest, LockStaysAfterMoneyComesInUntilTheSceneLoadsAgain) {
    Utils::SetMoney(100);
    UpgradeMenu* m = load();
    press(m->btnDamage);  // 50 left: the damage row (now 150) is covered, the others (50) are not
    EXPECT_TRUE(shown(m->lockUpgradeDamage));
    EXPECT_FALSE(shown(m->lockUpgradeMoney) || shown(m->lockUpgradeSpeed));

    Utils::SetMoney(1000);
    // Neither refreshing the row nor buying in another one lifts a cover; both can happen while
    // the balance is ample.
    m->UpdateUIDamage();
    press(m->btnMoney);
    EXPECT_TRUE(shown(m->lockUpgradeDamage));
    // The covered row's button still checks the balance itself.
    press(m->btnDamage);
    EXPECT_EQ(D::GetLevelUpgradeDamage(), 3);

    // 800 is left, enough for the next prices of 250, 250 and 50, so a fresh start covers no row.
    m = load();
    EXPECT_FALSE(shown(m->lockUpgradeDamage) || shown(m->lockUpgradeMoney) || shown(m->lockUpgradeSpeed));
    EXPECT_EQ(text(m->textLevelDamage), "LEVEL 3");
    EXPECT_EQ(text(m->textLevelMoney), "LEVEL 2");
}

}  // namespace
