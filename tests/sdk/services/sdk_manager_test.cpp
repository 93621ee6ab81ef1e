// Launch count, install version and new-day detection.
#include <gtest/gtest.h>

#include "tests/sdk/support/sdk_fixture.h"

using namespace mygame::sdk;

namespace {

class LaunchCount : public sdktest::SdkFixture {
protected:
    SDKManager* launch() {
        world.reset();  // the last run ends before the next starts
        world = std::make_unique<engine::World>();
        return world->createObject("SDK")->addComponent<SDKManager>();
    }
    void storeDate(int dayOffset) {
        std::time_t seconds = static_cast<std::time_t>(clock.ms / 1000) + dayOffset * 86400;
        std::tm day{};
        localtime_r(&seconds, &day);
        auto& store = engine::Store::instance();
        store.setInt("mem_day_4new", day.tm_mday);
        store.setInt("mem_month_4new", day.tm_mon + 1);
        store.setInt("mem_year_4new", day.tm_year + 1900);
    }
};

TEST_F(LaunchCount, FirstLaunchCountsOneStoresTheVersionAndToday) {
    auto& store = engine::Store::instance();
    SDKManager* sdk = launch();
    EXPECT_EQ(sdk->counSessionGame, 1);
    EXPECT_EQ(store.getInt("mem_gl_count_play"), 1);
    EXPECT_EQ(store.getInt("mem_ver_app_ins"), 26);
    EXPECT_TRUE(logs.contains("mysdk: ver app install=26"));
    EXPECT_TRUE(sdk->flagNewDay);
    EXPECT_TRUE(store.hasKey("mem_year_4new"));

    store.setInt("mem_ver_app_ins", 20);  // installed by an older build
    sdk = launch();
    EXPECT_EQ(sdk->counSessionGame, 2);
    EXPECT_EQ(store.getInt("mem_ver_app_ins"), 20);
    EXPECT_FALSE(sdk->flagNewDay);  // same day
}

TEST_F(LaunchCount, NewDayOnlyWhenTheStoredDateIsEarlier) {
    auto& store = engine::Store::instance();
    struct Case {
        int storedDayOffset;
        bool newDay;
    };
    for (Case c : {Case{-1, true}, Case{-40, true}, Case{-400, true}, Case{0, false}, Case{1, false}, Case{45, false}}) {
        SCOPED_TRACE(c.storedDayOffset);
        storeDate(c.storedDayOffset);
        int storedDay = store.getInt("mem_day_4new");
        int storedMonth = store.getInt("mem_month_4new");
        SDKManager* sdk = launch();
        EXPECT_EQ(sdk->flagNewDay, c.newDay);
        if (!c.newDay) {  // a later stored date (clock set back) is left alone
            EXPECT_EQ(store.getInt("mem_day_4new"), storedDay);
            EXPECT_EQ(store.getInt("mem_month_4new"), storedMonth);
        }
    }
}

TEST_F(LaunchCount, SecondManagerRemovesItself) {
    SDKManager* first = launch();
    engine::GameObject* other = world->createObject("Other");
    other->addComponent<SDKManager>();
    world->frame(kFrame);
    EXPECT_EQ(SDKManager::Instance, first);
    EXPECT_EQ(engine::Store::instance().getInt("mem_gl_count_play"), 1);
}

TEST_F(LaunchCount, WaitOverlayHidesItselfAfterNinetyFrames) {
    SDKManager* sdk = launch();
    engine::GameObject* overlay = world->createObject("Wait");
    world->createObject("Panel", &overlay->transform());
    world->createObject("ForFull", &overlay->transform());
    overlay->setActive(false);
    sdk->PopupShowFirstAds = overlay;
    sdk->showWait4ShowFull();
    EXPECT_TRUE(overlay->activeSelf());
    for (int i = 0; i < 89; ++i) world->frame(kFrame);
    EXPECT_TRUE(overlay->activeSelf());
    world->frame(kFrame);
    EXPECT_FALSE(overlay->activeSelf());
    sdk->showWait4ShowFull();
    sdk->closeWaitShowFull();
    EXPECT_FALSE(overlay->activeSelf());
}

}  // namespace
