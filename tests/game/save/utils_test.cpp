/*
 * Checks the saved-value helpers, the money formatter and the random helpers. Save tests write
 * through one side and read through the other, either Utils or the raw store, so that key names
 * and value types are pinned down as well as results. Random tests create and seed a world of
 * their own, because the helpers take no generator as an argument. The store and the last random
 * number are static, and the fixture resets both before each of its tests.
 */
#include "game/save/utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine/core/world.h"
#include "engine/storage/store.h"

namespace {

class UtilsTest : public ::testing::Test {
protected:
    // The last random number survives from test to test, and the alternation test depends on its
    // starting at 0.
    void SetUp() override {
        engine::Store::instance().openInMemory();
        Utils::lastRandomNumber = 0;
    }
    engine::Store& store = engine::Store::instance();
};

// Health is the one value here whose default is not zero or false: a new save starts with 5.
TEST_F(UtilsTest, FreshStoreReadsEveryDefault) {
    EXPECT_EQ(Utils::GetTotalMoney(), 0);
    EXPECT_EQ(Utils::GetAmountDiamond(), 0);
    EXPECT_EQ(Utils::GetStage(), 0);
    EXPECT_EQ(Utils::GetCurrentValueHealth(), 5.f);
    EXPECT_EQ(Utils::GetCountStage(), 0);
    EXPECT_EQ(Utils::GetIndexWeapon(), 0);
    EXPECT_EQ(Utils::GetShowPopupRating(), 0);
    EXPECT_FALSE(Utils::IsUnlockWeapon(0));
    EXPECT_FALSE(Utils::GetBool("IsBossDie"));
}

// The keys are the save format: a changed spelling, even of HLEATH, would leave existing saves
// unread. The default of -1 differs from each value written, so a missing key cannot pass.
TEST_F(UtilsTest, WritersUseTheExactKeysAndTypes) {
    Utils::SetStage(7);
    Utils::SetValueHealth(3);
    Utils::SetCountStage(4);
    Utils::SetIndexWeapon(2);
    Utils::SetShowPopupRating(1);
    Utils::SetMoney(120);
    Utils::SetAmountDiamond(9);
    EXPECT_EQ(store.getInt("STAGE_DATA_", -1), 7);
    EXPECT_EQ(store.getFloat("HLEATH_VALUE_DATA_", -1), 3.f);
    EXPECT_EQ(store.getInt("COUNT_LEVEL_CHANGE_COLOR_DATA_", -1), 4);
    EXPECT_EQ(store.getInt("INDEX_WEAPON_DATA_", -1), 2);
    EXPECT_EQ(store.getInt("SHOW_POPUP_RATING_DATA_", -1), 1);
    EXPECT_EQ(store.getInt("MONEY_DATA_", -1), 120);
    EXPECT_EQ(store.getInt("AMOUNT_DIAMOND_DATA_", -1), 9);
}

// Despite their names, SetMoney and SetAmountDiamond add to the balance, and the Remove functions
// subtract with the sign kept. Thus 100 - 10 = 90, removing -10 gives 100, and removing 30 gives
// 70.
TEST_F(UtilsTest, BalanceWritersAddAndSubtract) {
    Utils::SetMoney(100);
    Utils::SetMoney(-10);
    EXPECT_EQ(Utils::GetTotalMoney(), 90);
    Utils::RemoveMoney(-10);
    EXPECT_EQ(Utils::GetTotalMoney(), 100);
    Utils::RemoveMoney(30);
    EXPECT_EQ(Utils::GetTotalMoney(), 70);

    Utils::SetAmountDiamond(5);
    Utils::SetAmountDiamond(5);
    Utils::RemoveDiamond(3);
    EXPECT_EQ(Utils::GetAmountDiamond(), 7);
}

// The equipped number lives under the bare prefix and each unlock flag under the prefix plus the
// gun's number. Equipping gun 5 must not unlock it, nor may unlocking gun 0 change what is
// equipped.
TEST_F(UtilsTest, WeaponFlagsAndEquippedIndexShareOnlyThePrefix) {
    EXPECT_EQ(Utils::WeaponFlagKey(3), "INDEX_WEAPON_DATA_3");
    EXPECT_EQ(Utils::WeaponFlagKey(12), "INDEX_WEAPON_DATA_12");

    Utils::SetIndexWeapon(5);
    for (int i = 0; i <= 12; ++i) EXPECT_FALSE(Utils::IsUnlockWeapon(i)) << i;
    Utils::UnlockWeapon(0);
    EXPECT_EQ(Utils::GetIndexWeapon(), 5);
    EXPECT_TRUE(Utils::IsUnlockWeapon(0));
    EXPECT_EQ(store.getInt("INDEX_WEAPON_DATA_0", -1), 1);
}

// Flags are stored as integers and compared with 1, so other nonzero values count as false.
TEST_F(UtilsTest, OnlyExactlyOneReadsAsTrue) {
    for (int stored : {0, 2, -1, 100}) {
        store.setInt("INDEX_WEAPON_DATA_4", stored);
        store.setInt("IsShowItemTakeGun", stored);
        EXPECT_FALSE(Utils::IsUnlockWeapon(4)) << stored;
        EXPECT_FALSE(Utils::GetBool("IsShowItemTakeGun")) << stored;
    }
    Utils::SetBool("IsShowItemTakeGun", true);
    EXPECT_EQ(store.getInt("IsShowItemTakeGun", -1), 1);
    EXPECT_TRUE(Utils::GetBool("IsShowItemTakeGun"));
    Utils::SetBool("IsShowItemTakeGun", false);
    EXPECT_EQ(store.getInt("IsShowItemTakeGun", -1), 0);
}

// Division drops the remainder, so 1500 is 1K and 999999 is 999K, not 1M. Negative amounts stay in
// full, and B is the largest unit, so INT64_MAX keeps ten digits before it.
TEST(ConvertMoneyToString, TruncatesToTheLargestUnit) {
    struct Case {
        int64_t money;
        const char* text;
    } cases[] = {
        {0, "0"},          {-5, "-5"},        {-2000000, "-2000000"}, {999, "999"},
        {1000, "1K"},      {1500, "1K"},      {999999, "999K"},       {1000000, "1M"},
        {999999999, "999M"}, {1000000000, "1B"}, {2500000000, "2B"},   {INT64_MAX, "9223372036B"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utils::ConvertMoneyToString(c.money), c.text) << c.money;
}

TEST_F(UtilsTest, GenerateRandomNumberNeverRepeatsThePreviousResult) {
    engine::World world;
    world.random().seed(42);
    // With two values the results alternate, starting at 1 since the previous result starts at 0.
    int expected = 1;
    // The upper bound is exclusive: from 0 and 1, barring the last result leaves exactly one
    // choice each time.
    for (int i = 0; i < 10; ++i, expected = 1 - expected) EXPECT_EQ(Utils::GenerateRandomNumber(0, 2), expected);

    int previous = Utils::lastRandomNumber;
    for (int i = 0; i < 200; ++i) {
        int n = Utils::GenerateRandomNumber(3, 8);
        EXPECT_GE(n, 3);
        EXPECT_LT(n, 8);
        EXPECT_NE(n, previous);
        previous = n;
    }
}

// Barring the previous result must give way when the range holds one value, and an empty range
// returns its lower bound.
TEST_F(UtilsTest, GenerateRandomNumberWithNoOtherValueReturnsTheOnlyOne) {
    Utils::lastRandomNumber = 4;
    EXPECT_EQ(Utils::GenerateRandomNumber(4, 5), 4);
    EXPECT_EQ(Utils::GenerateRandomNumber(4, 4), 4);
    Utils::lastRandomNumber = 0;
    EXPECT_EQ(Utils::GenerateRandomNumber(0, 0), 0);
    EXPECT_EQ(Utils::lastRandomNumber, 0);
}

TEST_F(UtilsTest, GetRandomNumberStaysInItsHalfOpenRange) {
    engine::World world;
    world.random().seed(7);
    double lowD = 1e9, highD = -1e9;
    for (int i = 0; i < 2000; ++i) {
        double d = Utils::GetRandomNumber(-2.0, 3.0);
        ASSERT_GE(d, -2.0);
        ASSERT_LT(d, 3.0);
        lowD = std::min(lowD, d);
        highD = std::max(highD, d);
        float f = Utils::GetRandomNumber(10.f, 11.f);
        // The float bound is inclusive because a value just under 11 can round to 11.
        ASSERT_GE(f, 10.f);
        ASSERT_LE(f, 11.f);
    }
    // Spread over the range, not stuck at one end.
    EXPECT_LT(lowD, -1.5);
    // With 2000 draws, missing the top tenth of the range by chance is practically impossible.
    EXPECT_GT(highD, 2.5);
}

TEST_F(UtilsTest, ShuffleKeepsTheElementsAndFollowsTheSeed) {
    auto shuffled = [](uint64_t seed) {
        engine::World world;
        world.random().seed(seed);
        std::vector<int> v(20);
        std::iota(v.begin(), v.end(), 0);
        Utils::Shuffle(v);
        return v;
    };
    // Each call seeds a new world, so equal seeds must give equal orders.
    std::vector<int> a = shuffled(3), b = shuffled(3);
    EXPECT_EQ(a, b);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> identity(20);
    std::iota(identity.begin(), identity.end(), 0);
    // Sorting back to 0 to 19 proves that no element was lost or doubled.
    EXPECT_EQ(sorted, identity);
    EXPECT_NE(a, identity);

    // Lists too short to swap must come through unchanged.
    std::vector<int> empty, one{9};
    Utils::Shuffle(empty);
    Utils::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{9});
}

}  // namespace
