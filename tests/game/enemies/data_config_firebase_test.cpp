/*
 * Checks DataConfigFirebase's static getters and setters against an engine store opened in memory,
 * without any enemy or world. A table lists one entry per value, and the entries wrap integer and
 * float accessors behind the same float functions, so the default test and the key test are plain
 * loops over it. The key test also reads the store directly, which ties each accessor pair to a
 * literal key and a storage type. The store is shared through its singleton, so each test opens it
 * first and closes it at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/storage/store.h"
#include "game/save/data_config_firebase.h"

using D = DataConfigFirebase;

namespace {

// One stored difficulty value: its exact key, how it is stored, its default, and its accessors
// (integer values pass through as floats here).
struct Entry {
    std::string key;
    // Selects getInt or getFloat when the test looks at the store directly; it has to match the
    // type the setter writes.
    bool storedAsInt;
    float defaultValue;
    std::function<void(float)> set;
    std::function<float()> get;
};

template <class Set, class Get>
Entry Int(std::string key, float def, Set set, Get get) {
    // The cast drops fractions, so an integer entry survives the round trip only with whole test
    // values.
    return {std::move(key), true, def, [set](float v) { set(static_cast<int>(v)); },
            [get] { return static_cast<float>(get()); }};
}

template <class Set, class Get>
Entry Float(std::string key, float def, Set set, Get get) {
    return {std::move(key), false, def, set, get};
}

// The keys are written out literally and must match character for character, including the
// irregular ones: FIBASE in the player death count, and no closing underscore on the weapon speed
// key.
std::vector<Entry> AllEntries() {
    return {
        Float("MONEY_DATA_CONFIG_FIREBASE_", 0, D::SetMoneyPlusInLvFirebase, D::GetTotalMoneyFirebase),
        Int("CURRENT_LEVEL_PASS_CONFIG_FIREBASE_", 0, D::SetCurrentLevelPassFirebase, D::GetCurrentLevelPassFirebase),
        Int("TOTAL_LEVEL_PASS_CONFIG_FIREBASE_", 3, D::SetTotalLevelPassFirebase, D::GetTotalLevelPassFirebase),
        Int("COUNT_DIE_PLAYER_CONFIG_FIBASE_", 0, D::SetCountDiePlayerFirebase, D::GetCountDiePlayerFirebase),
        Int("TOTAL_COUNT_DIE_PLAYER_VERY_EASY_", 0, D::SetTotalCountPlayerDieVeryEasy, D::GetTotalCountPlayerDieVeryEasy),
        Int("TOTAL_COUNT_DIE_PLAYER_EASY_", 1, D::SetTotalCountPlayerDieEasy, D::GetTotalCountPlayerDieEasy),
        Int("TOTAL_COUNT_DIE_PLAYER_MEDIUM_", 2, D::SetTotalCountPlayerDieMedium, D::GetTotalCountPlayerDieMedium),
        Int("TOTAL_COUNT_DIE_PLAYER_HARD_", 3, D::SetTotalCountPlayerDieHard, D::GetTotalCountPlayerDieHard),
        Int("TOTAL_COUNT_DIE_PLAYER_VERY_HARD_", 4, D::SetTotalCountPlayerDieVeryHard, D::GetTotalCountPlayerDieVeryHard),
        Float("PERCENT_TYPE_PLAYER_VERY_EASY_", 0, D::SetPercentTypePlayerVeryEasy, D::GetPercentTypePlayerVeryEasy),
        Float("PERCENT_TYPE_PLAYER_EASY_", 0, D::SetPercentTypePlayerEasy, D::GetPercentTypePlayerEasy),
        Float("PERCENT_TYPE_PLAYER_MEDIUM_", 0, D::SetPercentTypePlayerMedium, D::GetPercentTypePlayerMedium),
        Float("PERCENT_TYPE_PLAYER_HARD_", 0, D::SetPercentTypePlayerHard, D::GetPercentTypePlayerHard),
        Float("PERCENT_TYPE_PLAYER_VERY_HARD_", 0, D::SetPercentTypePlayerVeryHard, D::GetPercentTypePlayerVeryHard),
        Float("VALUE_HEALTH_ENEMY_DATA_CONFIG_FIREBASE_", 0, D::SetValueHealthEnemyConfigFirebase,
              D::GetValueHealthEnemyConfigFirebase),
        Float("VALUE_DAMAGE_ENEMY_DATA_CONFIG_FIREBASE_", 0, D::SetValueDamageEnemyConfigFirebase,
              D::GetValueDamageEnemyConfigFirebase),
        Float("VALUE_SPEED_ENEMY_DATA_CONFIG_FIREBASE_", 0, D::SetValueSpeedEnemyConfigFirebase,
              D::GetValueSpeedEnemyConfigFirebase),
        Float("VALUE_SPEED_WEAPON_ENEMY_DATA_CONFIG_FIREBASE", 0, D::SetValueSpeedWeaponEnemyConfigFirebase,
              D::GetValueSpeedWeaponEnemyConfigFirebase),
    };
}

class DataConfigFirebaseTest : public ::testing::Test {
protected:
    // Opened before each test body, so that values written by one test do not become the starting
    // state of the next.
    void SetUp() override { engine::Store::instance().openInMemory(); }
    void TearDown() override { engine::Store::instance().close(); }
};

}  // namespace

TEST_F(DataConfigFirebaseTest, FreshInstallReadsTheDefaults) {
    for (const Entry& e : AllEntries()) EXPECT_EQ(e.get(), e.defaultValue) << e.key;
}

// Saved games and configuration sources address these values by key: each accessor pair must
// write exactly its own key, with its own type, and read it back.
TEST_F(DataConfigFirebaseTest, EachPairWritesAndReadsOnlyItsOwnKey) {
    engine::Store& store = engine::Store::instance();
    const std::vector<Entry> entries = AllEntries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        // Gives each entry its own value, 11 for the first up to 28 for the eighteenth. None
        // equals a default (0 to 4) or the -1 fallback, so a getter that returned its default or
        // another entry's value would fail.
        const float value = 11.0f + static_cast<float>(i);
        e.set(value);
        // Reads past the getter with -1 as fallback: a value stored under a different key shows up
        // here as -1.
        if (e.storedAsInt)
            EXPECT_EQ(store.getInt(e.key, -1), static_cast<int>(value)) << e.key;
        else
            EXPECT_EQ(store.getFloat(e.key, -1), value) << e.key;
        EXPECT_EQ(e.get(), value) << e.key;
        // Entries before this one were already written by the loop, so absence can be tested just
        // for the later ones.
        for (size_t j = i + 1; j < entries.size(); ++j)
            EXPECT_FALSE(store.hasKey(entries[j].key)) << e.key << " also wrote " << entries[j].key;
    }
}

TEST_F(DataConfigFirebaseTest, SettersReplaceAndPercentagesKeepFractions) {
    D::SetCountDiePlayerFirebase(5);
    // The second call must overwrite: 5 then 2 reads 2, not a sum of 7.
    D::SetCountDiePlayerFirebase(2);
    EXPECT_EQ(D::GetCountDiePlayerFirebase(), 2);
    // A negative fraction that a float holds exactly, so plain equality works; storing it as an
    // integer would lose the half.
    D::SetPercentTypePlayerHard(-12.5f);
    EXPECT_EQ(D::GetPercentTypePlayerHard(), -12.5f);
}
