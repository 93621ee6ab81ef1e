/*
 * Checks the saved values, levels and prices of three upgrades through their static getters and
 * setters. The tests write on one side and read on the other, setter against raw store key or raw
 * key against getter, so a renamed key or a changed default shows up. The store is one shared
 * instance, so each test depends on SetUp opening it in memory first and finding nothing left from
 * the test before.
 */
#include "game/save/data_upgrade_item_menu.h"

#include <gtest/gtest.h>

#include "engine/storage/store.h"

namespace {

using D = DataUpgradeItemMenu;

class DataUpgradeItemMenuTest : public ::testing::Test {
protected:
    void SetUp() override { store.openInMemory(); }
    engine::Store& store = engine::Store::instance();
};

TEST_F(DataUpgradeItemMenuTest, FreshSaveReadsTheStartingValues) {
    EXPECT_EQ(D::GetValueUpgradeDamage(), 0);
    EXPECT_EQ(D::GetValueUpgradeMoney(), 0);
    EXPECT_EQ(D::GetValueUpgradeSpeed(), 0);
    EXPECT_EQ(D::GetLevelUpgradeDamage(), 1);
    EXPECT_EQ(D::GetLevelUpgradeMoney(), 1);
    EXPECT_EQ(D::GetLevelUpgradeSpeed(), 1);
    EXPECT_EQ(D::GetMoneyBuyUpgradeDamage(), 50);
    EXPECT_EQ(D::GetMoneyBuyUpgradeMoney(), 50);
    EXPECT_EQ(D::GetMoneyBuyUpgradeSpeed(), 50);
}

TEST_F(DataUpgradeItemMenuTest, WritersAddToWhatIsStoredUnderTheSavedKeys) {
    D::SetValueUpgradeDamage(1.5f);
    D::SetValueUpgradeDamage(0.25f);
    D::SetValueUpgradeMoney(2);
    D::SetValueUpgradeMoney(3);
    D::SetValueUpgradeSpeed(0.5f);
    D::SetLevelUpgradeDamage();
    D::SetLevelUpgradeMoney();
    D::SetLevelUpgradeMoney();
    D::SetLevelUpgradeSpeed();
    // The price setter adds to the starting price rather than replacing it: 50 + 100 leaves 150
    // under the damage key below.
    D::SetMoneyBuyUpgradeDamage(100);
    D::SetMoneyBuyUpgradeMoney(200);
    D::SetMoneyBuyUpgradeSpeed(300);

    EXPECT_FLOAT_EQ(store.getFloat("UPGRADE_VALUE_DAMAGE_DATA_", -1), 1.75f);
    EXPECT_EQ(store.getInt("UPGRADE_VALUE_MONEY_DATA_", -1), 5);
    EXPECT_FLOAT_EQ(store.getFloat("UPGRADE_VALUE_SPEED_DATA_", -1), 0.5f);
    EXPECT_EQ(store.getInt("LEVEL_DAMAGE_UPGRADE_DATA_", -1), 2);
    EXPECT_EQ(store.getInt("LEVEL_MONEY_UPGRADE_DATA_", -1), 3);
    EXPECT_EQ(store.getInt("LEVEL_SPEED_UPGRADE_DATA_", -1), 2);
    EXPECT_EQ(store.getInt("DBUY_MONEY_AMAGE_UPGRADE_DATA_", -1), 150);
    EXPECT_EQ(store.getInt("BUY_MONEY_MONEY_UPGRADE_DATA_", -1), 250);
    EXPECT_EQ(store.getInt("BUY_MONEY_SPEED_UPGRADE_DATA_", -1), 350);
}

TEST_F(DataUpgradeItemMenuTest, DamagePriceIgnoresAKeySpelledLikeItsField) {
    // The well-spelled key must stay without effect; the getter reads the odd one, as saves hold
    // the price there.
    store.setInt("BUY_MONEY_DAMAGE_UPGRADE_DATA_", 999);
    EXPECT_EQ(D::GetMoneyBuyUpgradeDamage(), 50);
    store.setInt("DBUY_MONEY_AMAGE_UPGRADE_DATA_", 250);
    EXPECT_EQ(D::GetMoneyBuyUpgradeDamage(), 250);
}

}  // namespace
