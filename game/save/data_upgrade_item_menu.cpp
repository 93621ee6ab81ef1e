/*
 * Reads and raises the stored value, level and price of each permanent upgrade. The three numbers
 * of an upgrade have separate keys and no setter touches another's, so a full purchase takes three
 * calls: one for the value, one for the level and one for the price.
 */
#include "game/save/data_upgrade_item_menu.h"

#include "engine/math/saturate.h"
#include "engine/storage/store.h"

using engine::store;

namespace {

// The default has to match the getter's: a first level purchase must count from 1 to 2, not from 0
// to 1. The saturating add keeps a very large total from overflowing.
void addInt(std::string_view key, int defaultValue, int count) {
    store().setInt(key, engine::saturatingAdd(store().getInt(key, defaultValue), count));
}

void addFloat(std::string_view key, float count) { store().setFloat(key, store().getFloat(key, 0) + count); }

}  // namespace

using Upgrades = DataUpgradeItemMenu;

float Upgrades::GetValueUpgradeDamage() { return store().getFloat(UPGRADE_VALUE_DAMAGE_DATA, 0); }
int Upgrades::GetValueUpgradeMoney() { return store().getInt(UPGRADE_VALUE_MONEY_DATA, 0); }
float Upgrades::GetValueUpgradeSpeed() { return store().getFloat(UPGRADE_VALUE_SPEED_DATA, 0); }
// The argument is the increase, not the new total: calling this with 5 twice stores 10.
void Upgrades::SetValueUpgradeDamage(float count) { addFloat(UPGRADE_VALUE_DAMAGE_DATA, count); }
void Upgrades::SetValueUpgradeMoney(int count) { addInt(UPGRADE_VALUE_MONEY_DATA, 0, count); }
void Upgrades::SetValueUpgradeSpeed(float count) { addFloat(UPGRADE_VALUE_SPEED_DATA, count); }

int Upgrades::GetLevelUpgradeDamage() { return store().getInt(LEVEL_DAMAGE_UPGRADE_DATA, startLevel); }
int Upgrades::GetLevelUpgradeMoney() { return store().getInt(LEVEL_MONEY_UPGRADE_DATA, startLevel); }
int Upgrades::GetLevelUpgradeSpeed() { return store().getInt(LEVEL_SPEED_UPGRADE_DATA, startLevel); }
void Upgrades::SetLevelUpgradeDamage() { addInt(LEVEL_DAMAGE_UPGRADE_DATA, startLevel, 1); }
void Upgrades::SetLevelUpgradeMoney() { addInt(LEVEL_MONEY_UPGRADE_DATA, startLevel, 1); }
void Upgrades::SetLevelUpgradeSpeed() { addInt(LEVEL_SPEED_UPGRADE_DATA, startLevel, 1); }

int Upgrades::GetMoneyBuyUpgradeDamage() { return store().getInt(BUY_MONEY_DAMAGE_UPGRADE_DATA, startPrice); }
int Upgrades::GetMoneyBuyUpgradeMoney() { return store().getInt(BUY_MONEY_MONEY_UPGRADE_DATA, startPrice); }
int Upgrades::GetMoneyBuyUpgradeSpeed() { return store().getInt(BUY_MONEY_SPEED_UPGRADE_DATA, startPrice); }
// Also an increase: a first call with 25 makes the next price 75.
void Upgrades::SetMoneyBuyUpgradeDamage(int count) { addInt(BUY_MONEY_DAMAGE_UPGRADE_DATA, startPrice, count); }
void Upgrades::SetMoneyBuyUpgradeMoney(int count) { addInt(BUY_MONEY_MONEY_UPGRADE_DATA, startPrice, count); }
void Upgrades::SetMoneyBuyUpgradeSpeed(int count) { addInt(BUY_MONEY_SPEED_UPGRADE_DATA, startPrice, count); }
