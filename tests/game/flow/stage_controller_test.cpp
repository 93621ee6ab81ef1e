/*
 * Checks the player's progress record, a small JSON text of stage and level stored under
 * "stageData". The controller's operations read that text, change it and write it back, so most
 * tests put a record in the store, call one operation and compare the stored text. Reading has
 * side effects: a missing record is created, and an unreadable one is copied aside and rebuilt
 * from the stored map number. OnAddStage is static, so handlers have to be removed before a test
 * ends.
 */
#include "game/flow/stage_controller.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "game/save/utils.h"

namespace {

class StageControllerTest : public ::testing::Test {
protected:
    void SetUp() override { store.openInMemory(); }
    // Writes straight to the store, so a test can begin from any record without going through the
    // operations it checks.
    void set(int stage, int level) { store.setString("stageData", StageController::ToJson({stage, level})); }
    // The fallback text keeps a missing key distinct from a stored empty string.
    std::string stored() const { return store.getString("stageData", "<absent>"); }
    engine::Store& store = engine::Store::instance();
};

TEST_F(StageControllerTest, FirstReadCreatesTheNewPlayerRecordByteForByte) {
    EXPECT_FALSE(store.hasKey("stageData"));
    // This read is what creates the record; the reads that follow leave it as it is.
    EXPECT_EQ(StageController::GetTotalLevelPass(), 0);
    EXPECT_EQ(stored(), R"({"stage":1,"level":0})");
    EXPECT_EQ(StageController::GetCurrentStage(), 1);
    EXPECT_EQ(StageController::GetCurrentLevel(), 0);
    EXPECT_EQ(stored(), R"({"stage":1,"level":0})");
}

TEST_F(StageControllerTest, RecordIsCompactWithStageFirst) {
    EXPECT_EQ(StageController::ToJson({13, 5}), R"({"stage":13,"level":5})");
    // ToJson writes the numbers as given, without a range check.
    EXPECT_EQ(StageController::ToJson({-2, 0}), R"({"stage":-2,"level":0})");
    // A default StageData is stage 1, level 1, which differs from the new player's record of level
    // 0.
    StageData made;
    EXPECT_EQ(made.stage, 1);
    EXPECT_EQ(made.level, 1);
}

TEST_F(StageControllerTest, OperationsMoveTheRecord) {
    struct Case {
        // The operations take no arguments; their input is the stored record.
        void (*op)();
        StageData from, to;
        bool error;
    } cases[] = {
        {StageController::AddLevel, {1, 0}, {1, 1}, false},   {StageController::AddLevel, {3, 4}, {3, 5}, false},
        {StageController::AddLevel, {3, 5}, {3, 5}, true},    {StageController::AddStage, {3, 5}, {4, 1}, false},
        {StageController::AddStage, {1, 0}, {2, 1}, false},   {StageController::ResetLevel, {1, 0}, {1, 1}, false},
        {StageController::ResetLevel, {7, 4}, {7, 1}, false},
    };
    for (const Case& c : cases) {
        set(c.from.stage, c.from.level);
        engine::log::Capture log;
        c.op();
        EXPECT_EQ(stored(), StageController::ToJson(c.to)) << c.from.stage << "," << c.from.level;
        // The error case is AddLevel at level 5: it logs and leaves {3,5} untouched, because
        // moving on from there is the work of AddStage.
        EXPECT_EQ(log.count("Error"), c.error ? 1u : 0u);
    }
}

TEST_F(StageControllerTest, TotalCountsFivePerStage) {
    struct Case {
        StageData d;
        int total;
    } cases[] = {{{1, 0}, 0}, {{1, 3}, 3}, {{1, 5}, 5}, {{2, 1}, 6}, {{4, 1}, 16}, {{13, 1}, 61}};
    for (const Case& c : cases) {
        set(c.d.stage, c.d.level);
        EXPECT_EQ(StageController::GetTotalLevelPass(), c.total);
    }
}

TEST_F(StageControllerTest, AddStageRaisesOnAddStageOncePerHandler) {
    int a = 0, b = 0;
    int ta = StageController::OnAddStage.subscribe([&] { ++a; });
    int tb = StageController::OnAddStage.subscribe([&] {
        ++b;
        EXPECT_EQ(StageController::GetCurrentLevel(), 1);  // raised after the record is stored
    });
    set(3, 5);
    StageController::AddStage();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    StageController::OnAddStage.unsubscribe(ta);
    StageController::AddStage();
    // The removed handler stays at 1 while the other one goes on to 2.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    // The handlers capture locals by reference, so a subscription surviving this test would refer
    // to dead variables.
    StageController::OnAddStage.unsubscribe(tb);
    StageController::AddLevel();
    StageController::ResetLevel();
    // AddLevel and ResetLevel could not have reached b anyway once tb is gone; its count stays
    // where AddStage left it.
    EXPECT_EQ(b, 2);
}

TEST_F(StageControllerTest, NewPlayerPathThroughTheFirstStages) {
    std::vector<std::string> seen;
    StageController::GetCurrentLevel();
    for (int win = 0; win < 12; ++win) {
        // A win adds a level up to level 5, and the next win opens a stage. From {1,0}, wins one
        // to five reach {1,5} and the sixth gives {2,1}.
        if (StageController::GetCurrentLevel() <= 4) StageController::AddLevel();
        else StageController::AddStage();
        seen.push_back(stored());
    }
    EXPECT_EQ(seen[0], R"({"stage":1,"level":1})");
    EXPECT_EQ(seen[4], R"({"stage":1,"level":5})");
    EXPECT_EQ(seen[5], R"({"stage":2,"level":1})");
    EXPECT_EQ(seen[9], R"({"stage":2,"level":5})");
    EXPECT_EQ(seen[10], R"({"stage":3,"level":1})");
}

// A record that is not the record: its text is kept aside, the warning names it, and play goes
// on at the record that matches the stored map number.
TEST_F(StageControllerTest, UnreadableRecordIsKeptAndReplacedFromTheMapNumber) {
    struct Case {
        const char* text;
        int mapNumber;
        // For a map number n above 0 this is stage (n - 1) / 5 + 1 and level (n - 1) % 5 + 1: 7
        // gives {2,2} and 10 gives {2,5}. Zero or less gives {1,0}.
        StageData recovered;
    } cases[] = {
        {"", 0, {1, 0}},
        {"garbage", 0, {1, 0}},
        {R"({"stage":2)", 7, {2, 2}},
        {R"([2,3])", 5, {1, 5}},
        {R"({"stage":"2","level":3})", 6, {2, 1}},
        {R"({"stage":2})", 10, {2, 5}},
        {R"({"stage":0,"level":1})", 11, {3, 1}},
        {R"({"stage":2,"level":6})", 61, {13, 1}},
        {R"({"stage":2,"level":-1})", 3, {1, 3}},
        {R"({"stage":2.5,"level":1})", 3, {1, 3}},
        {R"({"stage":99999999999,"level":1})", 3, {1, 3}},
        {R"({"stage":2,"level":1})" "x", -4, {1, 0}},
    };
    for (const Case& c : cases) {
        store.setString("stageData", c.text);
        Utils::SetStage(c.mapNumber);
        engine::log::Capture log;
        EXPECT_EQ(StageController::GetCurrentStage(), c.recovered.stage) << c.text;
        EXPECT_EQ(stored(), StageController::ToJson(c.recovered)) << c.text;
        EXPECT_EQ(store.getString("stageData_unreadable", "<absent>"), c.text);
        // Stops the test here if nothing was logged, since the next line indexes the first entry.
        ASSERT_EQ(log.lines().size(), 1u) << c.text;
        EXPECT_NE(log.lines()[0].find("stageData"), std::string::npos);
        // Once replaced, the record reads without another warning.
        EXPECT_EQ(StageController::GetCurrentLevel(), c.recovered.level);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST_F(StageControllerTest, RecordsInAnotherMemberOrderOrWithExtrasAreRead) {
    store.setString("stageData", R"({"level":3,"stage":4})");
    // Stage 4, level 3 gives 3 * 5 + 3 = 18, whatever the member order.
    EXPECT_EQ(StageController::GetTotalLevelPass(), 18);
    store.setString("stageData", R"( {"stage":4, "level":3, "note":"x"} )");
    EXPECT_EQ(StageController::GetTotalLevelPass(), 18);
    StageController::AddLevel();
    // Writing back normalises the text: the spaces and the extra "note" member are gone.
    EXPECT_EQ(stored(), R"({"stage":4,"level":4})");
    EXPECT_FALSE(store.hasKey("stageData_unreadable"));
}

TEST_F(StageControllerTest, ValueOfAnotherTypeIsUnreadable) {
    // The key exists but holds an integer, so it is handled like broken text and not like a
    // missing record.
    store.setInt("stageData", 12);
    Utils::SetStage(12);
    engine::log::Capture log;
    EXPECT_EQ(StageController::GetTotalLevelPass(), 12);
    // Map 12 gives stage 11 / 5 + 1 = 3 and level 11 % 5 + 1 = 2, and the total of {3,2} is 12
    // again.
    EXPECT_EQ(stored(), R"({"stage":3,"level":2})");
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
