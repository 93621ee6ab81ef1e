#include "game/save/data_upgrade_item_menu.h"

#include "engine/math/saturate.h"
#include "engine/storage/store.h"

namespace {

engine::Store& store() { return engine::Store::instance(); }

void addInt(std::string_view key, int defaultValue, int count) {
    store().setInt(key, engine::saturatingAdd(store().getInt(key, defaultValue), count));
}

void addFloat(std::string_view key, float count) { store().setFloat(key, store().getFloat(key, 0) + count); }

}  // namespace

using D = DataUpgradeItemMenu;

float D::GetValueUpgradeDamage() { return store().getFloat(UPGRADE_VALUE_DAMAGE_DATA, 0); }
int D::GetValueUpgradeMoney() { return store().getInt(UPGRADE_VALUE_MONEY_DATA, 0); }
float D::GetValueUpgradeSpeed() { return store().getFloat(UPGRADE_VALUE_SPEED_DATA, 0); }
void D::SetValueUpgradeDamage(float count) { addFloat(UPGRADE_VALUE_DAMAGE_DATA, count); }
void D::SetValueUpgradeMoney(int count) { addInt(UPGRADE_VALUE_MONEY_DATA, 0, count); }
void D::SetValueUpgradeSpeed(float count) { addFloat(UPGRADE_VALUE_SPEED_DATA, count); }

int D::GetLevelUpgradeDamage() { return store().getInt(LEVEL_DAMAGE_UPGRADE_DATA, startLevel); }
int D::GetLevelUpgradeMoney() { return store().getInt(LEVEL_MONEY_UPGRADE_DATA, startLevel); }
int D::GetLevelUpgradeSpeed() { return store().getInt(LEVEL_SPEED_UPGRADE_DATA, startLevel); }
void D::SetLevelUpgradeDamage() { addInt(LEVEL_DAMAGE_UPGRADE_DATA, startLevel, 1); }
void D::SetLevelUpgradeMoney() { addInt(LEVEL_MONEY_UPGRADE_DATA, startLevel, 1); }
void D::SetLevelUpgradeSpeed() { addInt(LEVEL_SPEED_UPGRADE_DATA, startLevel, 1); }

int D::GetMoneyBuyUpgradeDamage() { return store().getInt(BUY_MONEY_DAMAGE_UPGRADE_DATA, startPrice); }
int D::GetMoneyBuyUpgradeMoney() { return store().getInt(BUY_MONEY_MONEY_UPGRADE_DATA, startPrice); }
int D::GetMoneyBuyUpgradeSpeed() { return store().getInt(BUY_MONEY_SPEED_UPGRADE_DATA, startPrice); }
void D::SetMoneyBuyUpgradeDamage(int count) { addInt(BUY_MONEY_DAMAGE_UPGRADE_DATA, startPrice, count); }
void D::SetMoneyBuyUpgradeMoney(int count) { addInt(BUY_MONEY_MONEY_UPGRADE_DATA, startPrice, count); }
void D::SetMoneyBuyUpgradeSpeed(int count) { addInt(BUY_MONEY_SPEED_UPGRADE_DATA, startPrice, count); }
