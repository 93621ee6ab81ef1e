#pragma once
// The difficulty values in the settings store: the won-level and death counters of the current
// classification window, the thresholds and percentages of the five player classes, the four
// percentages enemies currently add to their stats, and the extra money per money pickup.
// Every getter reads the store with its default, so a value written by a configuration source is
// seen at once. Main thread only.
#include <string_view>

class DataConfigFirebase {
public:
    static constexpr std::string_view MONEY_DATA_CONFIG_FIREBASE = "MONEY_DATA_CONFIG_FIREBASE_";
    static constexpr std::string_view CURRENT_LEVEL_PASS_CONFIG_FIREBASE = "CURRENT_LEVEL_PASS_CONFIG_FIREBASE_";
    static constexpr std::string_view TOTAL_LEVEL_PASS_CONFIG_FIREBASE = "TOTAL_LEVEL_PASS_CONFIG_FIREBASE_";
    static constexpr std::string_view COUNT_DIE_PLAYER_CONFIG_FIBASE = "COUNT_DIE_PLAYER_CONFIG_FIBASE_";
    static constexpr std::string_view TOTAL_COUNT_DIE_PLAYER_VERY_EASY = "TOTAL_COUNT_DIE_PLAYER_VERY_EASY_";
    static constexpr std::string_view TOTAL_COUNT_DIE_PLAYER_EASY = "TOTAL_COUNT_DIE_PLAYER_EASY_";
    static constexpr std::string_view TOTAL_COUNT_DIE_PLAYER_MEDIUM = "TOTAL_COUNT_DIE_PLAYER_MEDIUM_";
    static constexpr std::string_view TOTAL_COUNT_DIE_PLAYER_HARD = "TOTAL_COUNT_DIE_PLAYER_HARD_";
    static constexpr std::string_view TOTAL_COUNT_DIE_PLAYER_VERY_HARD = "TOTAL_COUNT_DIE_PLAYER_VERY_HARD_";
    static constexpr std::string_view PERCENT_TYPE_PLAYER_VERY_EASY = "PERCENT_TYPE_PLAYER_VERY_EASY_";
    static constexpr std::string_view PERCENT_TYPE_PLAYER_EASY = "PERCENT_TYPE_PLAYER_EASY_";
    static constexpr std::string_view PERCENT_TYPE_PLAYER_MEDIUM = "PERCENT_TYPE_PLAYER_MEDIUM_";
    static constexpr std::string_view PERCENT_TYPE_PLAYER_HARD = "PERCENT_TYPE_PLAYER_HARD_";
    static constexpr std::string_view PERCENT_TYPE_PLAYER_VERY_HARD = "PERCENT_TYPE_PLAYER_VERY_HARD_";
    static constexpr std::string_view VALUE_HEALTH_ENEMY_DATA_CONFIG_FIREBASE = "VALUE_HEALTH_ENEMY_DATA_CONFIG_FIREBASE_";
    static constexpr std::string_view VALUE_DAMAGE_ENEMY_DATA_CONFIG_FIREBASE = "VALUE_DAMAGE_ENEMY_DATA_CONFIG_FIREBASE_";
    static constexpr std::string_view VALUE_SPEED_ENEMY_DATA_CONFIG_FIREBASE = "VALUE_SPEED_ENEMY_DATA_CONFIG_FIREBASE_";
    // Saved games hold this key without the trailing underscore its siblings have.
    static constexpr std::string_view VALUE_SPEED_WEAPON_ENEMY_DATA_CONFIG_FIREBASE = "VALUE_SPEED_WEAPON_ENEMY_DATA_CONFIG_FIREBASE";

    // Extra money added by every money pickup.
    static void SetMoneyPlusInLvFirebase(float count);
    static float GetTotalMoneyFirebase();

    // Levels won since the last classification.
    static void SetCurrentLevelPassFirebase(int count);
    static int GetCurrentLevelPassFirebase();
    // The classification window: a classification happens once more levels than this were won.
    static void SetTotalLevelPassFirebase(int count);
    static int GetTotalLevelPassFirebase();
    // Player deaths since the last classification.
    static void SetCountDiePlayerFirebase(int count);
    static int GetCountDiePlayerFirebase();

    // Death-count thresholds of the classes, stored as integers and read back as floats.
    static void SetTotalCountPlayerDieVeryEasy(int count);
    static float GetTotalCountPlayerDieVeryEasy();
    static void SetTotalCountPlayerDieEasy(int count);
    static float GetTotalCountPlayerDieEasy();
    static void SetTotalCountPlayerDieMedium(int count);
    static float GetTotalCountPlayerDieMedium();
    static void SetTotalCountPlayerDieHard(int count);
    static float GetTotalCountPlayerDieHard();
    static void SetTotalCountPlayerDieVeryHard(int count);
    static float GetTotalCountPlayerDieVeryHard();

    // The percentage that belongs to each class.
    static void SetPercentTypePlayerVeryEasy(float count);
    static float GetPercentTypePlayerVeryEasy();
    static void SetPercentTypePlayerEasy(float count);
    static float GetPercentTypePlayerEasy();
    static void SetPercentTypePlayerMedium(float count);
    static float GetPercentTypePlayerMedium();
    static void SetPercentTypePlayerHard(float count);
    static float GetPercentTypePlayerHard();
    static void SetPercentTypePlayerVeryHard(float count);
    static float GetPercentTypePlayerVeryHard();

    // The percentages every enemy created now adds to its four stats.
    static void SetValueHealthEnemyConfigFirebase(float count);
    static float GetValueHealthEnemyConfigFirebase();
    static void SetValueDamageEnemyConfigFirebase(float count);
    static float GetValueDamageEnemyConfigFirebase();
    static void SetValueSpeedEnemyConfigFirebase(float count);
    static float GetValueSpeedEnemyConfigFirebase();
    static void SetValueSpeedWeaponEnemyConfigFirebase(float speed);
    static float GetValueSpeedWeaponEnemyConfigFirebase();
};
