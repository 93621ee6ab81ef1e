// The update prompt: what the remote object stores and when a check prompts.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/storage/store.h"
#include "sdk/services/update_prompt.h"

using namespace mygame::sdk;

namespace {

using engine::store;

// Noon UTC of a date: the same calendar day in every time zone the tests run in.
int64_t noon(int y, unsigned m, unsigned d) {
    using namespace std::chrono;
    // sys_days counts from midnight UTC, so twelve hours in milliseconds are added: 1 January 1970
    // gives 43200000.
    return duration_cast<milliseconds>(sys_days{year{y} / month{m} / day{d}}.time_since_epoch()).count() + 12 * 3600'000;
}

// storeRemote writes the remote object to the store, and run decides from the store and the time
// it is given, so a test can move through days without a clock. The static show hook is replaced
// by one that records each prompt.
class UpdatePromptTest : public ::testing::Test {
protected:
    std::vector<UpdatePromptInfo> shown;
    void SetUp() override {
        store().openInMemory();
        UpdatePrompt::show = [this](const UpdatePromptInfo& info) { shown.push_back(info); };
    }
    // The hook captures this fixture and must not outlive it.
    void TearDown() override { UpdatePrompt::show = nullptr; }
    void remote(const std::string& json) {
        std::string why;
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(UpdatePrompt::storeRemote(json, &why)) << why;
    }
};

TEST_F(UpdatePromptTest, StatusAndVersionDecideWhetherTheFirstCheckPrompts) {
    struct Case {
        int status, version;
        bool prompts;
    };
    const int64_t now = noon(2026, 3, 10);
    for (const Case& c : {Case{0, 27, false}, Case{1, 27, true}, Case{2, 27, true},
                          // The running build (26) or an older one is never prompted, forced or not.
                          Case{1, 26, false}, Case{2, 26, false}, Case{2, 12, false}}) {
        SCOPED_TRACE(testing::Message() << "status " << c.status << " version " << c.version);
        // A prompt leaves its mark in the store, which would hold back the cases after it.
        store().openInMemory();
        shown.clear();
        remote(R"({"status": )" + std::to_string(c.status) + R"(, "version": )" + std::to_string(c.version) +
               R"(, "link": "https://store.example/liftshot", "title": "New guns", "des": "Update now"})");
        UpdatePrompt::run(now);
        // ASSERT rather than EXPECT, because shown[0] is read below.
        ASSERT_EQ(shown.size(), c.prompts ? 1u : 0u);
        if (c.prompts) {
            EXPECT_EQ(shown[0].status, c.status);
            EXPECT_EQ(shown[0].title, "New guns");
            EXPECT_EQ(shown[0].gameid, "com.liftshot.game");  // the package id by default
        }
    }
}

TEST_F(UpdatePromptTest, StatusOneShowsOncePer1800MinutesAndAForcedUpdateAtEveryCheck) {
    int64_t t = noon(2026, 3, 10);
    const std::string one = R"({"status": 1, "version": 27, "gameid": "com.liftshot.game"})";
    remote(one);
    UpdatePrompt::run(t);
    EXPECT_EQ(shown.size(), 1u);
    // Showing a status 1 prompt sets the stored status to 0 and notes the version. Each later
    // check therefore stores the remote object again first, so that only the interval can hold the
    // prompt back.
    EXPECT_EQ(store().getInt("update_status", -1), 0);
    EXPECT_EQ(store().getInt("update_ver_show", -1), 27);
    // Exactly 1800 minutes is still too early; the prompt returns at 1801.
    for (int64_t minutes : {10, 1800}) {  // the next starts store the remote value again
        remote(one);
        UpdatePrompt::run(t + minutes * 60000);
    }
    EXPECT_EQ(shown.size(), 1u);
    remote(one);
    UpdatePrompt::run(t + 1801 * 60000);
    EXPECT_EQ(shown.size(), 2u);

    remote(R"({"status": 2, "version": 28, "gameid": "com.liftshot.game"})");
    // The object is stored once for three checks, so a forced prompt does not clear its own
    // status. Two earlier prompts and these three make five.
    for (int i = 0; i < 3; ++i) UpdatePrompt::run(t + i * 60000);
    EXPECT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown.back().status, 2);
}

TEST_F(UpdatePromptTest, APromptNeedsAPackageIdOrALink) {
    const int64_t now = noon(2026, 3, 10);
    remote(R"({"status": 2, "version": 27, "gameid": "", "link": "https://ab"})");  // 10 characters
    EXPECT_EQ(store().getString("update_gameid", ""), "com.liftshot.game");  // empty: the default
    // storeRemote fills in the default package id, so the empty one is written straight to the
    // store to leave the link to decide.
    store().setString("update_gameid", "");
    UpdatePrompt::run(now);
    EXPECT_TRUE(shown.empty());
    store().setString("update_link", "https://abc");  // 11 characters
    UpdatePrompt::run(now);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(UpdatePromptTest, DaysSinceInstallCountAcrossTheEndOfALeapYear) {
    remote(R"({"status": 2, "version": 27, "day": 3, "gameid": "com.liftshot.game"})");
    // The first check on an empty store sets the install day that the later ones count from.
    UpdatePrompt::run(noon(2024, 12, 30));  // the install day: 0 days
    EXPECT_TRUE(shown.empty());
    UpdatePrompt::run(noon(2025, 1, 1));  // 2 days
    EXPECT_TRUE(shown.empty());
    // Counting as year * 365 plus a day of the year from 0 would give 2025 * 365 + 1 - (2024 * 365
    // + 364) = 2, one day short, and no prompt.
    UpdatePrompt::run(noon(2025, 1, 2));  // 3 days, though the day of the year went from 365 to 2
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(UpdatePromptTest, AnInstallDayStoredAsYearTimes365IsStillUnderstood) {
    remote(R"({"status": 2, "version": 27, "day": 10, "gameid": "com.liftshot.game"})");
    // The stored number is 739490. 10 January is 9 days later, below the 10 asked for, and 11
    // January is exactly 10, which is enough.
    store().setInt("update_day_install", 2026 * 365 + 0);  // 1 January 2026, as earlier builds wrote it
    UpdatePrompt::run(noon(2026, 1, 10));
    EXPECT_TRUE(shown.empty());
    UpdatePrompt::run(noon(2026, 1, 11));
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(UpdatePromptTest, AValueThatIsNotTheObjectStoresNothing) {
    // The three are valid JSON of the wrong kind, a field of the wrong type and text that breaks
    // off. They share one store, so a key written by one would also fail those after it.
    for (const char* bad : {"[1]", R"({"status": "soon"})", "{"}) {
        SCOPED_TRACE(bad);
        std::string why;
        EXPECT_FALSE(UpdatePrompt::storeRemote(bad, &why));
        EXPECT_FALSE(why.empty());
        EXPECT_FALSE(store().hasKey("update_ver"));
    }
}

}  // namespace
