/*
 * Drives the difficulty classification through a store held in memory: win and death counters are
 * written, SetCountPlayerDieInLevel evaluates them, and the four current enemy percentages are
 * read back. The class chosen is recognised by its percentage, so percentages, thresholds and
 * counters must be in place before that call. The other tests cover a configured number of wins
 * and the scaling of enemy stats by the stored percentages.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "engine/storage/store.h"
#include "game/save/config_level_of_difficult.h"
#include "game/save/data_config_firebase.h"

using D = DataConfigFirebase;
using C = ConfigLevelOfDifficult;
using TypeOfPlayer = C::TypeOfPlayer;

namespace {

// Each class gets its own percentage so the stored result names the class chosen.
constexpr std::array<float, 5> kClassPercent = {-20, -10, 5, 15, 30};
// What enemies add before the classification; it must survive when no class is chosen.
constexpr float kEarlierPercent = 7;

// The enum value serves as the index, so kClassPercent must keep the order of TypeOfPlayer, from
// VeryEasy at 0 to VeryHard at 4.
float PercentOf(TypeOfPlayer t) { return kClassPercent[static_cast<size_t>(t)]; }

class ClassificationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Store::instance().openInMemory();
        // This static outlives the store, so reopening the store does not reset it. Medium is also
        // what the cases that choose no class expect to find afterwards.
        C::typeOfPlayer = TypeOfPlayer::Medium;
    }
    void TearDown() override { engine::Store::instance().close(); }

    static void ConfigureClassPercentages() {
        D::SetPercentTypePlayerVeryEasy(kClassPercent[0]);
        D::SetPercentTypePlayerEasy(kClassPercent[1]);
        D::SetPercentTypePlayerMedium(kClassPercent[2]);
        D::SetPercentTypePlayerHard(kClassPercent[3]);
        D::SetPercentTypePlayerVeryHard(kClassPercent[4]);
        // Fills the four current percentages with 7, so a call that chooses no class can be told
        // from one that wrote a class percentage.
        C::SetupInfo(kEarlierPercent);
    }

    static void ExpectCurrentPercentages(float p) {
        EXPECT_EQ(D::GetValueDamageEnemyConfigFirebase(), p);
        EXPECT_EQ(D::GetValueHealthEnemyConfigFirebase(), p);
        EXPECT_EQ(D::GetValueSpeedEnemyConfigFirebase(), p);
        EXPECT_EQ(D::GetValueSpeedWeaponEnemyConfigFirebase(), p);
    }
};

// NotDue keeps counters, percentages and class. Gap clears both counters but keeps percentages and
// class. Chosen clears the counters and writes the class and its percentage.
enum class Outcome { NotDue, Gap, Chosen };

struct Case {
    const char* what;
    std::optional<std::array<int, 5>> thresholds;  // absent: the defaults 0/1/2/3/4
    int wins;
    int deaths;
    Outcome outcome;
    TypeOfPlayer chosen = TypeOfPlayer::Medium;
};

}  // namespace

TEST_F(ClassificationTest, FreshInstallLeavesEnemiesAtTheirEditorStats) {
    // No wins are stored, so no class is due and the percentages stay 0, which leaves each stat
    // exactly as passed in.
    C::SetCountPlayerDieInLevel();
    EXPECT_EQ(D::GetCurrentLevelPassFirebase(), 0);
    EXPECT_EQ(D::GetCountDiePlayerFirebase(), 0);
    ExpectCurrentPercentages(0);
    float damage = 10, health = 50, speed = 3.5f, bullet = 12;
    C::GetInfoConfigFirebase(damage, health, speed, bullet);
    EXPECT_EQ(damage, 10);
    EXPECT_EQ(health, 50);
    EXPECT_EQ(speed, 3.5f);
    EXPECT_EQ(bullet, 12);
}

TEST_F(ClassificationTest, DeathsOfAWindowChooseTheClass) {
    // Thresholds below the last match only an equal count, while the last is a minimum: 3 deaths
    // match neither 2 nor 4 and choose nothing, but 9 is past 8 and gives VeryHard.
    constexpr std::array<int, 5> gaps = {0, 2, 4, 6, 8};
    const std::vector<Case> cases = {
        {"three wins are not enough (3 <= 3)", {}, 3, 2, Outcome::NotDue},
        {"four wins without a death", {}, 4, 0, Outcome::Chosen, TypeOfPlayer::VeryEasy},
        {"one death", {}, 4, 1, Outcome::Chosen, TypeOfPlayer::Easy},
        {"two deaths", {}, 4, 2, Outcome::Chosen, TypeOfPlayer::Medium},
        {"three deaths", {}, 4, 3, Outcome::Chosen, TypeOfPlayer::Hard},
        {"four deaths", {}, 4, 4, Outcome::Chosen, TypeOfPlayer::VeryHard},
        {"six deaths", {}, 4, 6, Outcome::Chosen, TypeOfPlayer::VeryHard},
        {"many more wins than the window", {}, 9, 1, Outcome::Chosen, TypeOfPlayer::Easy},
        {"gaps: no death", gaps, 4, 0, Outcome::Chosen, TypeOfPlayer::VeryEasy},
        {"gaps: one death", gaps, 4, 1, Outcome::Gap},
        {"gaps: two deaths", gaps, 4, 2, Outcome::Chosen, TypeOfPlayer::Easy},
        {"gaps: three deaths", gaps, 4, 3, Outcome::Gap},
        {"gaps: four deaths", gaps, 4, 4, Outcome::Chosen, TypeOfPlayer::Medium},
        {"gaps: five deaths", gaps, 4, 5, Outcome::Gap},
        {"gaps: six deaths", gaps, 4, 6, Outcome::Chosen, TypeOfPlayer::Hard},
        {"gaps: seven deaths", gaps, 4, 7, Outcome::Gap},
        {"gaps: eight deaths", gaps, 4, 8, Outcome::Chosen, TypeOfPlayer::VeryHard},
        {"gaps: nine deaths", gaps, 4, 9, Outcome::Chosen, TypeOfPlayer::VeryHard},
        {"gaps: three wins are still not enough", gaps, 3, 3, Outcome::NotDue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Called again by hand because all cases share one test. Without it the VeryEasy left by
        // the first gaps case would fail the next, which expects Medium.
        SetUp();
        ConfigureClassPercentages();
        if (c.thresholds) {
            D::SetTotalCountPlayerDieVeryEasy((*c.thresholds)[0]);
            D::SetTotalCountPlayerDieEasy((*c.thresholds)[1]);
            D::SetTotalCountPlayerDieMedium((*c.thresholds)[2]);
            D::SetTotalCountPlayerDieHard((*c.thresholds)[3]);
            D::SetTotalCountPlayerDieVeryHard((*c.thresholds)[4]);
        }
        D::SetCurrentLevelPassFirebase(c.wins);
        D::SetCountDiePlayerFirebase(c.deaths);

        C::SetCountPlayerDieInLevel();

        // Enough wins end the window even if no class matches: with the gaps, 4 wins and 1 death
        // reset both counters yet leave 7 percent.
        const bool cleared = c.outcome != Outcome::NotDue;
        EXPECT_EQ(D::GetCurrentLevelPassFirebase(), cleared ? 0 : c.wins);
        EXPECT_EQ(D::GetCountDiePlayerFirebase(), cleared ? 0 : c.deaths);
        const bool chosen = c.outcome == Outcome::Chosen;
        ExpectCurrentPercentages(chosen ? PercentOf(c.chosen) : kEarlierPercent);
        EXPECT_EQ(C::typeOfPlayer, chosen ? c.chosen : TypeOfPlayer::Medium);
    }
}

TEST_F(ClassificationTest, ConfiguredWindowSetsHowManyWinsItTakes) {
    ConfigureClassPercentages();
    // Wins must exceed the window, not just reach it: with 1 configured, one win is too few and
    // two are enough.
    D::SetTotalLevelPassFirebase(1);
    D::SetCountDiePlayerFirebase(3);
    D::SetCurrentLevelPassFirebase(1);
    C::SetCountPlayerDieInLevel();
    // The call that came too early kept the deaths, so the same three make the next call choose
    // Hard.
    EXPECT_EQ(D::GetCountDiePlayerFirebase(), 3);
    D::SetCurrentLevelPassFirebase(2);
    C::SetCountPlayerDieInLevel();
    ExpectCurrentPercentages(PercentOf(TypeOfPlayer::Hard));
    EXPECT_EQ(D::GetCurrentLevelPassFirebase(), 0);
}

TEST_F(ClassificationTest, EachCurrentPercentageScalesItsOwnStat) {
    D::SetValueDamageEnemyConfigFirebase(25);
    D::SetValueHealthEnemyConfigFirebase(-20);
    D::SetValueSpeedEnemyConfigFirebase(50);
    D::SetValueSpeedWeaponEnemyConfigFirebase(10);
    // The stats are changed in place by their percentage: 8 plus 25% is 10, 10 less 20% is 8, 2
    // plus 50% is 3, 20 plus 10% is 22. Four different percentages expose any mix-up between
    // stats.
    float damage = 8, health = 10, speed = 2, bullet = 20;
    C::GetInfoConfigFirebase(damage, health, speed, bullet);
    EXPECT_FLOAT_EQ(damage, 10);
    EXPECT_FLOAT_EQ(health, 8);
    EXPECT_FLOAT_EQ(speed, 3);
    EXPECT_FLOAT_EQ(bullet, 22);
}
