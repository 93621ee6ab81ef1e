// The policy record, its text formats and their round trips through the store.
#include <gtest/gtest.h>

#include "tests/sdk/support/sdk_fixture.h"

using namespace mygame::sdk;
using IntList = std::vector<int>;

namespace {

// The two Before lists are what the lists hold going into the parse, circle and re what they must
// hold after it. Cases are brace-initialised by position and all four lists share one type, so
// reordering fields still compiles but swaps their meaning.
struct StepCase {
    const char* text;
    IntList circleBefore, reBefore;
    IntList circle, re;
};

class StepStrings : public ::testing::TestWithParam<StepCase> {};

// The parser edits the lists it is given, so the test works on copies of the case's starting
// contents. A part named in the text replaces its list, and an absent part leaves it alone. With
// "##cir: 1 ,,2#other:5" the blank parts, the blank item and the unknown part are skipped, giving
// rotation {1, 2} while {7} stays.
TEST_P(StepStrings, FillOnlyThePartsPresent) {
    const StepCase& c = GetParam();
    IntList circle = c.circleBefore, re = c.reBefore;
    parseStepString(c.text, circle, re);
    EXPECT_EQ(circle, c.circle);
    EXPECT_EQ(re, c.re);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepStrings,
    ::testing::Values(StepCase{"cir:3#re:0,10", {}, {}, {3}, {0, 10}},
                      StepCase{"cir:x,6", {1}, {2}, {6}, {2}},          // unreadable item skipped
                      StepCase{"re:0", {6, 3}, {9}, {6, 3}, {0}},       // rotation left as it was
                      StepCase{"", {6}, {0}, {6}, {0}},                 // nothing changes
                      StepCase{"##cir: 1 ,,2#other:5", {}, {7}, {1, 2}, {7}},
                      StepCase{"cir:#re:", {4}, {5}, {}, {}}));         // present and empty: cleared

// The same list goes through both calls, so the second result also proves that the old 1 and 2 are
// replaced, not appended to.
TEST(PlainList, ClearedOnlyWhenTextIsNotEmpty) {
    IntList list = {1, 2};
    parsePlainList("", list);
    EXPECT_EQ(list, (IntList{1, 2}));
    parsePlainList("6,,x,0", list);
    EXPECT_EQ(list, (IntList{6, 0}));
}

TEST(IntervalList, KeepsOnlyWellFormedIncreasingItems) {
    engine::log::setConsole(false);
    engine::log::Capture logs;
    // "10,5,3" ends below its start and is dropped without the log line counted below, which is
    // why four items leave one entry but only two messages.
    auto list = parseIntervalList("1,10,2;10,5,3;;a,b,c");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], (IntervalLevelShowfull{1, 10, 2}));
    EXPECT_EQ(logs.count("mysdk: fromStringData ex="), 2u);  // the empty item and the letters
    // A last value of 0 is kept. "5,6,-1" has both a negative last value and a start below the
    // previous end of 20, so this case does not tell which of them drops it.
    EXPECT_EQ(formatIntervalList(parseIntervalList("1,10,2;11,20,0;5,6,-1")), "1,10,2;11,20,0");
}

TEST(FloorList, OnlyAdMobUnitIds) {
    EXPECT_EQ(parseFloorList("ca-app-pub-1/2;bogus;;ca-app-pub-3/4"),
              (std::vector<std::string>{"ca-app-pub-1/2", "ca-app-pub-3/4"}));
}

// No test here clears the store itself; each relies on the fixture to start it empty.
class PolicyRecord : public sdktest::SdkFixture {};

TEST_F(PolicyRecord, EmptyStoreGivesTheDefaults) {
    ObjectAdsCf cf("default");
    cf.loadFromPlayerPrefs();
    EXPECT_EQ(cf.bnStepShowCircle, IntList{3});
    EXPECT_EQ(cf.bnStepShowRe, IntList{0});
    EXPECT_EQ(cf.giftStepShowCircle, IntList{3});
    EXPECT_EQ(cf.giftStepShowRe, IntList{0});
    EXPECT_EQ(cf.fullStepShowCircle, IntList{3});
    EXPECT_EQ(cf.fullStepShowRe, (IntList{0, 10}));
    EXPECT_EQ(cf.nativeStepShow, (IntList{0, 10}));
    EXPECT_EQ(cf.fullTotalOfday, 200);
    EXPECT_EQ(cf.giftTotalOfday, 200);
    EXPECT_EQ(cf.fullDeltatime, 30000);
    EXPECT_EQ(cf.giftDeltatime, 5000);
    EXPECT_EQ(cf.full2Deltatime, 150000);
    EXPECT_EQ(cf.maskAdsStatus, 15);
    EXPECT_EQ(cf.OpenAdShowtype, 4);
    EXPECT_EQ(cf.levelShowAppLovin, 10);
}

TEST_F(PolicyRecord, StoreRoundTripKeepsUnitsAndTexts) {
    auto& store = engine::Store::instance();
    ObjectAdsCf cf("default");
    cf.loadFromPlayerPrefs();
    cf.fullTimeStart = 60000;
    cf.fullDeltatime = 25000;
    cf.intervalnumoverfull = "1,10,2;x";
    // Fills listIntervalShow, which is compared with the reloaded record's list further down.
    cf.parserIntervalnumoverfull();
    cf.stepShowFull = "re:6";
    cf.verShowBanner = 7;
    cf.saveAllConfig();
    EXPECT_EQ(store.getInt("cf_fullTimeStart"), 60);  // seconds in the store
    EXPECT_EQ(store.getInt("cf_fullDeltatime"), 25000);
    EXPECT_EQ(store.getString("cf_fullNumover"), "1,10,2");
    EXPECT_EQ(store.getInt("android_build_ver_show_bn"), 7);

    // A fresh record, so the values set above can reach it only through the store.
    ObjectAdsCf back("default");
    back.loadFromPlayerPrefs();
    EXPECT_EQ(back.fullTimeStart, 60000);
    EXPECT_EQ(back.fullDeltatime, 25000);
    EXPECT_EQ(back.listIntervalShow, cf.listIntervalShow);
    EXPECT_EQ(back.fullStepShowCircle, IntList{});  // only re: stored, so the rotation stays empty
    EXPECT_EQ(back.fullStepShowRe, IntList{6});
    EXPECT_EQ(back.verShowBanner, 0);  // written, never read back
}

// The default order returns only when both lists end up empty, whether the text names no part or
// names both with nothing in them. A text such as "re:6" fills one list, so the other stays empty.
TEST_F(PolicyRecord, BothListsEmptyFallsBackToTheDefaultOrder) {
    engine::Store::instance().setString("cf_step_full", "bogus");
    engine::Store::instance().setString("cf_step_gift", "cir:#re:");
    ObjectAdsCf cf("default");
    cf.loadFromPlayerPrefs();
    EXPECT_EQ(cf.fullStepShowCircle, IntList{3});
    EXPECT_EQ(cf.fullStepShowRe, (IntList{0, 10}));
    EXPECT_EQ(cf.giftStepShowCircle, IntList{3});
    EXPECT_EQ(cf.giftStepShowRe, IntList{0});
}

TEST_F(PolicyRecord, GiftOnlySpecialConditionSurvivesTheStore) {
    ObjectAdsCf cf("default");
    cf.loadFromPlayerPrefs();
    cf.parSerSpecial(nlohmann::ordered_json::parse(R"({"type":1,"data":[{"start":2,"end":5,"gift":"cir:6#re:0"}]})"));
    EXPECT_EQ(cf.specialType, 1);
    // The comparison is on exact text, so key order counts: the missing delta is written as 0, and
    // no entry is written for the absent interstitial steps.
    EXPECT_EQ(cf.specialData, R"([{"start":2,"end":5,"delta":0,"gift":"cir:6#re:0"}])");
    cf.saveAllConfig();

    ObjectAdsCf back("default");
    back.loadFromPlayerPrefs();
    ASSERT_EQ(back.listSpecialShow.size(), 1u);
    EXPECT_EQ(back.listSpecialShow[0], cf.listSpecialShow[0]);
    EXPECT_EQ(back.listSpecialShow[0].stepFull, "");
    EXPECT_EQ(back.specialType, 1);
}

// The copy's lists come from parsing the source's text, so it gets {6, 3} and not the {1} put
// straight into the source's list.
TEST_F(PolicyRecord, CopyKeepsItsOwnKeyAndParsesTextsAgain) {
    ObjectAdsCf source("default");
    source.loadFromPlayerPrefs();
    source.stepShowGift = "cir:6,3#re:0";
    source.parSerStepGift(source.stepShowGift);
    source.giftStepShowCircle = {1};  // a special condition's change is not copied
    source.verShowBanner = 9;
    ObjectAdsCf copy("us");
    copy.coppyFromOther(source);
    EXPECT_EQ(copy.countrycode, "us");
    EXPECT_EQ(copy.verShowBanner, 0);
    EXPECT_EQ(copy.giftStepShowCircle, (IntList{6, 3}));
    EXPECT_TRUE(logs.contains("mysdk: object ads coppy default to us"));
}

TEST_F(PolicyRecord, LowMemoryDeviceSwitchesBannersToStatic) {
    struct Case {
        int memoryMB;
        IntList circle;
    };
    // The limit lies between the two cases: at 1499 MB the parsed rotation {6} becomes {0}, at
    // 1500 MB it stays.
    for (Case c : {Case{1499, {0}}, Case{1500, {6}}}) {
        SCOPED_TRACE(c.memoryMB);
        device.memoryMB = c.memoryMB;
        build({0, 6});
        ObjectAdsCf cf("default");
        cf.isChangeBNStatic = 1;
        cf.parSerStepBN("cir:6#re:0");
        EXPECT_EQ(cf.bnStepShowCircle, c.circle);
        world.reset();
    }
    // Checked once after both passes, so it shows that the switch was logged, not which pass
    // logged it.
    EXPECT_TRUE(logs.contains("mysdk: Android changeTypeBanner to static banner"));
}

}  // namespace
