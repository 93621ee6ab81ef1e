/*
 * Checks how stored growth totals make enemies stronger. The four totals live in the key-value
 * store and are raised through static members; UpgradeInfoEnemy reads them and scales damage,
 * health, speed and bullet speed in place. Each test works on an in-memory store, raises the
 * totals and compares the grown default stats with the expected factor, 1 + total / 100.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/storage/store.h"
#include "game/save/config_level_of_difficult.h"
#include "game/save/upgrade_info_enemy_when_reset_level.h"

using U = UpgradeInfoEnemyWhenResetLevel;

namespace {

class ResetLevelGrowthTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Store::instance().openInMemory(); }
    void TearDown() override { engine::Store::instance().close(); }

    // What the game manager does each time the maps start again.
    static void Restart(float damage, float health, float speed, float bullet) {
        U::UpgradeDamage += damage;
        U::ValueHealthEnemy += health;
        U::SpeedEnemy += speed;
        U::SpeedBulletEnemy += bullet;
    }
};

struct Stats {
    float damage = 10, health = 50, speed = 2, bullet = 12;
};

// Works on a copy, which UpgradeInfoEnemy changes through its arguments; with no argument it grows
// the default stats.
Stats Grown(Stats s = {}) {
    U::UpgradeInfoEnemy(s.damage, s.health, s.speed, s.bullet);
    return s;
}

void ExpectScaled(const Stats& s, float factor) {
    const Stats editor;
    EXPECT_FLOAT_EQ(s.damage, editor.damage * factor);
    EXPECT_FLOAT_EQ(s.health, editor.health * factor);
    EXPECT_FLOAT_EQ(s.speed, editor.speed * factor);
    EXPECT_FLOAT_EQ(s.bullet, editor.bullet * factor);
}

}  // namespace

TEST_F(ResetLevelGrowthTest, AssigningAddsToTheStoredTotal) {
    EXPECT_EQ(U::UpgradeDamage, 0.0f);
    U::UpgradeDamage += 20;
    U::UpgradeDamage += 20;
    U::SpeedEnemy += 5;
    U::SpeedEnemy += -2;
    EXPECT_EQ(U::UpgradeDamage, 40.0f);
    EXPECT_EQ(U::SpeedEnemy, 3.0f);
    EXPECT_EQ(U::ValueHealthEnemy, 0.0f);
    // Reading by key shows that the sum reached the store and is not just held by the static
    // member.
    EXPECT_EQ(engine::Store::instance().getFloat("UpgradeDamage", -1), 40.0f);
    EXPECT_EQ(engine::Store::instance().getFloat("SpeedEnemy", -1), 3.0f);
}

TEST_F(ResetLevelGrowthTest, EachTotalScalesItsOwnStat) {
    Restart(10, 20, 50, 100);
    // 10 * 1.1 = 11, 50 * 1.2 = 60, 2 * 1.5 = 3 and 12 * 2 = 24; four different totals expose a
    // mix-up between stats.
    const Stats s = Grown();
    EXPECT_FLOAT_EQ(s.damage, 11);
    EXPECT_FLOAT_EQ(s.health, 60);
    EXPECT_FLOAT_EQ(s.speed, 3);
    EXPECT_FLOAT_EQ(s.bullet, 24);
}

// The growth follows the restarts until one total passes 100; from then on enemies are back at
// their difficulty-scaled stats. A total of exactly 100 still doubles.
TEST_F(ResetLevelGrowthTest, GrowthFollowsTheRestartsAndStopsAbove100) {
    const std::vector<float> factorAfterRestart = {1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < factorAfterRestart.size(); ++i) {
        SCOPED_TRACE(i + 1);
        Restart(20, 20, 20, 20);
        ExpectScaled(Grown(), factorAfterRestart[i]);
    }
}

TEST_F(ResetLevelGrowthTest, AnyOneTotalAbove100StopsAllFour) {
    for (int over = 0; over < 4; ++over) {
        SCOPED_TRACE(over);
        // Without a fresh store the 100.5 of the first pass would still be there and hold the
        // factor at 1 in the later passes, whichever total they raise.
        SetUp();
        Restart(over == 0 ? 100.5f : 40, over == 1 ? 100.5f : 40, over == 2 ? 100.5f : 40, over == 3 ? 100.5f : 40);
        ExpectScaled(Grown(), 1.0f);
    }
}

// Difficulty at creation, growth when first enabled: the factors multiply.
TEST_F(ResetLevelGrowthTest, DifficultyAndGrowthMultiply) {
    ConfigLevelOfDifficult::SetupInfo(10);
    Restart(20, 20, 20, 20);
    Stats s;
    ConfigLevelOfDifficult::GetInfoConfigFirebase(s.damage, s.health, s.speed, s.bullet);
    // Damage goes 10 * 1.1 = 11, then 11 * 1.2 = 13.2; adding the two percentages would give 13.
    s = Grown(s);
    EXPECT_FLOAT_EQ(s.damage, 13.2f);
    ExpectScaled(s, 1.1f * 1.2f);
}
