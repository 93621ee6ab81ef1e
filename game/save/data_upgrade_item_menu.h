#pragma once
// The three permanent upgrades bought between levels (damage, money, speed): for each, the value
// added during play, the level shown in the menu and the price of the next purchase, all in the
// settings store and read afresh on every call. Every writer adds its argument to the stored
// value; nothing here ever goes down. Main thread only.
#include <string_view>

class DataUpgradeItemMenu {
public:
    static constexpr std::string_view UPGRADE_VALUE_DAMAGE_DATA = "UPGRADE_VALUE_DAMAGE_DATA_";
    static constexpr std::string_view UPGRADE_VALUE_MONEY_DATA = "UPGRADE_VALUE_MONEY_DATA_";
    static constexpr std::string_view UPGRADE_VALUE_SPEED_DATA = "UPGRADE_VALUE_SPEED_DATA_";
    static constexpr std::string_view LEVEL_DAMAGE_UPGRADE_DATA = "LEVEL_DAMAGE_UPGRADE_DATA_";
    static constexpr std::string_view LEVEL_MONEY_UPGRADE_DATA = "LEVEL_MONEY_UPGRADE_DATA_";
    static constexpr std::string_view LEVEL_SPEED_UPGRADE_DATA = "LEVEL_SPEED_UPGRADE_DATA_";
    // The damage price has always been saved under this spelling; players' saves depend on it.
    static constexpr std::string_view BUY_MONEY_DAMAGE_UPGRADE_DATA = "DBUY_MONEY_AMAGE_UPGRADE_DATA_";
    static constexpr std::string_view BUY_MONEY_MONEY_UPGRADE_DATA = "BUY_MONEY_MONEY_UPGRADE_DATA_";
    static constexpr std::string_view BUY_MONEY_SPEED_UPGRADE_DATA = "BUY_MONEY_SPEED_UPGRADE_DATA_";

    static constexpr int startLevel = 1;
    static constexpr int startPrice = 50;

    // Extra damage per bullet, extra money per coin, extra movement speed (0 until bought).
    static float GetValueUpgradeDamage();
    static int GetValueUpgradeMoney();
    static float GetValueUpgradeSpeed();
    static void SetValueUpgradeDamage(float count);
    static void SetValueUpgradeMoney(int count);
    static void SetValueUpgradeSpeed(float count);

    // The level shown beside each row, 1 before the first purchase; each Set adds one.
    static int GetLevelUpgradeDamage();
    static int GetLevelUpgradeMoney();
    static int GetLevelUpgradeSpeed();
    static void SetLevelUpgradeDamage();
    static void SetLevelUpgradeMoney();
    static void SetLevelUpgradeSpeed();

    // The price of the next purchase, 50 at first.
    static int GetMoneyBuyUpgradeDamage();
    static int GetMoneyBuyUpgradeMoney();
    static int GetMoneyBuyUpgradeSpeed();
    static void SetMoneyBuyUpgradeDamage(int count);
    static void SetMoneyBuyUpgradeMoney(int count);
    static void SetMoneyBuyUpgradeSpeed(int count);
};
