// Launch count, install version and new-day detection.
#include <gtest/gtest.h>

#include "sdk/plugin/game_helper.h"
#include "sdk/services/game_res.h"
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

// A date ahead of today (the clock was set ahead and back) is a new day too: the daily
// allowances would otherwise not reset until that date came.
TEST_F(LaunchCount, NewDayWhenTheStoredDateIsAnyOtherDay) {
    for (int offset : {-1, -40, -400, 0, 1, 45}) {
        SCOPED_TRACE(offset);
        storeDate(offset);
        SDKManager* sdk = launch();
        EXPECT_EQ(sdk->flagNewDay, offset != 0);
        EXPECT_FALSE(launch()->flagNewDay) << "today is stored";
    }
}

TEST_F(LaunchCount, TheCommonLevelRisesToTheOldKeyOnlyWhenHigher) {
    auto& store = engine::Store::instance();
    struct Case {
        int stored, old, expected;
    };
    for (Case c : {Case{1, 7, 7}, Case{9, 4, 9}, Case{3, 3, 3}}) {
        store.setInt("game_res_lv_cm", c.stored);
        store.setInt("game_res_level", c.old);
        launch();
        EXPECT_EQ(GameRes::LevelCommon(), c.expected) << c.stored << " " << c.old;
    }
}

TEST_F(LaunchCount, AQuietBuildLogsErrorsOnly) {
    world = std::make_unique<engine::World>();
    engine::GameObject* o = world->createObject("SDK");
    o->setActive(false);
    o->addComponent<SDKManager>()->isDisableLog = true;
    o->setActive(true);
    engine::log::error("an error still shows");
    EXPECT_FALSE(logs.contains("mysdk: ver app install="));
    EXPECT_TRUE(logs.contains("an error still shows"));
    launch();  // a build that logs turns it back on
    EXPECT_TRUE(logs.contains("mysdk: ver app install="));
}

TEST_F(LaunchCount, TheDeviceIdentifierIsNotLogged) {
    launch();
    world->frame(kFrame);
    EXPECT_TRUE(logs.contains("mysdk: sdkmanager Start"));
    EXPECT_FALSE(logs.contains("deviceUniqueIdentifier"));
}

TEST_F(LaunchCount, SecondManagerRemovesItself) {
    SDKManager* first = launch();
    engine::GameObject* other = world->createObject("Other");
    other->addComponent<SDKManager>();
    world->frame(kFrame);
    EXPECT_EQ(SDKManager::Instance, first);
    EXPECT_EQ(engine::Store::instance().getInt("mem_gl_count_play"), 1);
}

// The overlay's time is real seconds, whatever the frame rate (a phone's 90 frames at 60 Hz).
TEST_F(LaunchCount, WaitOverlayHidesItselfAfterOneAndAHalfSeconds) {
    SDKManager* sdk = launch();
    engine::GameObject* overlay = world->createObject("Wait");
    world->createObject("Panel", &overlay->transform());
    world->createObject("ForFull", &overlay->transform());
    overlay->setActive(false);
    sdk->PopupShowFirstAds = overlay;
    world->frame(kFrame);  // started: its splash-less start has tried the first-open ad
    for (int fps : {30, 60, 144}) {
        SCOPED_TRACE(fps);
        const int frames = static_cast<int>(SDKManager::kWaitOverlaySeconds * static_cast<float>(fps) + 0.5f);
        sdk->showWait4ShowFull();
        EXPECT_TRUE(overlay->activeSelf());
        EXPECT_TRUE(overlay->transform().child(1)->gameObject().activeSelf());
        for (int i = 0; i < frames - 2; ++i) world->frame(1.f / static_cast<float>(fps));
        EXPECT_TRUE(overlay->activeSelf());
        for (int i = 0; i < 3; ++i) world->frame(1.f / static_cast<float>(fps));
        EXPECT_FALSE(overlay->activeSelf());
    }
    sdk->showWait4ShowFull();
    world->applicationPause(true);  // going to the background takes it down
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_TRUE(logs.contains("mysdk: sdkmanager OnApplicationPause=True"));
    sdk->showWaitCommon();
    EXPECT_FALSE(overlay->transform().child(1)->gameObject().activeSelf());
    sdk->closeWaitShowFull();
    EXPECT_TRUE(overlay->activeSelf()) << "only the interstitial's overlay is closed by it";
}

// The first-open wait with the ads side given by hand: what it asks, and the game time it holds.
class FirstOpen : public sdktest::SdkFixture {
protected:
    FirstOpenAds::Record record{1, 60, 2};  // an interstitial stands in; the wait keeps trying
    bool ready = false, interstitialShown = false, removed = false, showAnswer = false;
    int openAnswer = 2;
    int showAsks = 0;
    SDKManager* sdk = nullptr;
    engine::GameObject* overlay = nullptr;

    void SetUp() override {
        SdkFixture::SetUp();
        SDKManager::ads = {
            .adsRemoved = [this] { return removed; },
            .isShowOpenAds = [this](bool) { return openAnswer; },
            .record = [this] { return std::optional(record); },
            .interstitialShown = [this] { return interstitialShown; },
            .interstitialReady = [this] { return ready; },
            .showAppOpenAdFirst = [this] { return ++showAsks, showAnswer; },
        };
    }
    void TearDown() override {
        SDKManager::ads = {};
        SdkFixture::TearDown();
    }
    // The game calls onSplashFinishLoding itself (flag 2): the wait alone decides.
    void launch(int splash = 2) {
        world = std::make_unique<engine::World>();
        engine::GameObject* o = world->createObject("SDK");
        o->setActive(false);
        sdk = o->addComponent<SDKManager>();
        sdk->flagShowSplashLoading = splash;
        overlay = world->createObject("Wait");
        world->createObject("Panel", &overlay->transform());
        world->createObject("ForAd", &overlay->transform());
        overlay->setActive(false);
        sdk->PopupShowFirstAds = overlay;
        o->setActive(true);
        world->frame(kFrame);
    }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) world->frame(dt);
    }
    double gameTime() const { return world->time().time; }
    // Runs up to `seconds` and answers whether game time moved again by then.
    bool gameTimeMovesWithin(float seconds) {
        const double before = gameTime();
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            world->frame(kFrame);
            if (gameTime() > before) return true;
        }
        return false;
    }
};

TEST_F(FirstOpen, AtStartRemovedAdsOrNoAppOpenDueEndTheWait) {
    struct Case {
        bool removed;
        int answer;
        bool waitOver;
        const char* line;
    };
    for (Case c : {Case{true, 2, true, "mysdk: sdkmanager removeads not show first"},
                   Case{false, 0, true, "mysdk: sdkmanager isshowopen=0"},
                   Case{false, 1, true, "mysdk: sdkmanager isshowopen=1"}, Case{false, 2, false, nullptr}}) {
        SCOPED_TRACE(c.answer);
        removed = c.removed;
        openAnswer = c.answer;
        logs.clear();
        launch();
        EXPECT_EQ(sdk->firstOpenWaitOver(), c.waitOver);
        if (c.line) {
            EXPECT_TRUE(logs.contains(c.line));
        }
    }
}

TEST_F(FirstOpen, AReadyInterstitialShowsTheOverlayStillsTheGameAndTriesOneRealSecondLater) {
    launch();
    ready = true;
    frames(30);  // the first check, half a second in
    EXPECT_TRUE(logs.contains("mysdk: sdkmanager wait show first ok"));
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(world->time().paused());
    EXPECT_EQ(showAsks, 0);
    frames(58);
    EXPECT_EQ(showAsks, 0);
    frames(3);
    EXPECT_EQ(showAsks, 1);
    EXPECT_TRUE(logs.contains("mysdk: doShowFirst isSetAllowShowFirst=False, isAllow=False, isAdsShowFirsted=True"));
    EXPECT_TRUE(logs.contains("mysdk: doShowFirst not show"));
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_TRUE(gameTimeMovesWithin(0.1f));
}

// The plug-in's own ad opening during the overlay's second used to leave the game still for good.
TEST_F(FirstOpen, TheAppOpenAdOpeningDuringTheOverlaySecondLeavesNoFreeze) {
    launch();
    ready = true;
    frames(30);
    ASSERT_TRUE(world->time().paused());
    sdk->onFirstAdShow();
    EXPECT_TRUE(gameTimeMovesWithin(1.5f));
    EXPECT_EQ(showAsks, 0) << "no second first-open show";
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_TRUE(logs.contains("mysdk: doShowFirst isSetAllowShowFirst=False, isAllow=False, isAdsShowFirsted=False"));
}

TEST_F(FirstOpen, AShownFirstOpenAdHoldsTheGameUntilItsEnd) {
    launch();
    showAnswer = true;
    std::vector<bool> pauses;
    sdk->CBPauseGame.addListener([&pauses](bool p) { pauses.push_back(p); });
    ready = true;
    frames(30 + 61);
    EXPECT_EQ(showAsks, 1);
    EXPECT_TRUE(logs.contains("mysdk: doShowFirst show"));
    EXPECT_TRUE(sdk->pausedForAd());
    EXPECT_FALSE(gameTimeMovesWithin(5));
    sdk->resumeFromAd();
    EXPECT_TRUE(gameTimeMovesWithin(0.1f));
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

// An ad that never reports its end: a press resumes the game once the guard's real time has
// passed, at any frame rate.
TEST_F(FirstOpen, ThePauseGuardCountsRealSeconds) {
    for (int fps : {30, 120}) {
        SCOPED_TRACE(fps);
        launch();
        const float dt = 1.f / static_cast<float>(fps);
        sdk->pauseForAd();
        world->input().queuePointer({.id = 0, .phase = engine::PointerPhase::Down, .position = {10, 10}});
        frames(static_cast<int>(3.f * static_cast<float>(fps)), dt);
        EXPECT_TRUE(sdk->pausedForAd()) << "pressed before the guard's time";
        frames(static_cast<int>(0.5f * static_cast<float>(fps)), dt);
        EXPECT_FALSE(sdk->pausedForAd());
        EXPECT_FALSE(world->time().paused());
    }
}

TEST_F(FirstOpen, TheWaitEndsWhenPlayStartsOrAnInterstitialHasShown) {
    for (bool byPlay : {true, false}) {
        SCOPED_TRACE(byPlay);
        interstitialShown = false;
        launch();
        frames(60);
        if (byPlay) sdk->onPlayStarted();
        else interstitialShown = true;
        frames(1);
        EXPECT_TRUE(sdk->firstOpenWaitOver());
        ready = true;
        frames(120);
        EXPECT_FALSE(logs.contains("mysdk: sdkmanager wait show first ok"));
        EXPECT_FALSE(world->time().paused());
        ready = false;
    }
}

TEST_F(FirstOpen, ThePlugInTypesShowOnlyTheirOwnAdOrTypeTwosInterstitialAfterTwelveSeconds) {
    record = {2, 60, 2};
    launch();
    ready = true;
    frames(60 * 11);
    EXPECT_EQ(showAsks, 0);
    frames(60 * 1 + 31);
    EXPECT_EQ(showAsks, 1);
    EXPECT_TRUE(sdk->firstOpenWaitOver());

    record = {4, 20, 2};  // the plug-in's ad only: nothing of ours when none is loaded
    launch();
    frames(60 * 21);
    EXPECT_EQ(showAsks, 1);
}

TEST_F(FirstOpen, TheEndOfTheSplashTriesTheFirstOpenAdOnce) {
    launch(0);
    EXPECT_EQ(showAsks, 1);
    EXPECT_TRUE(sdk->isAllowShowFirstOpen) << "the record lets the wait go on trying (2)";
    record.showFirstOpen = 1;
    launch(0);
    EXPECT_EQ(showAsks, 2);
    EXPECT_FALSE(sdk->isAllowShowFirstOpen);
    ready = true;
    frames(120);
    EXPECT_EQ(showAsks, 2) << "the wait no longer shows";
}

// The whole first open with the real orchestrator: the wait finds an interstitial ready and shows
// its overlay for a second, the first-open show pauses the game, and the ad's close resumes it.
class FirstOpenWithAds : public sdktest::SdkFixture {};

TEST_F(FirstOpenWithAds, AnInterstitialStandsInForTheFirstOpenAdAndItsCloseResumesTheGame) {
    for (AD_State end : {AD_State::AD_CLOSE, AD_State::AD_SHOW_FAIL}) {
        SCOPED_TRACE(static_cast<int>(end));
        logs.clear();
        beforeWake = [this](engine::GameObject& o) {
            o.addComponent<mygame::plugin::Android::GameHelper>();
            sdkManager->flagShowSplashLoading = 2;  // the game ends the loading: the wait alone decides
        };
        // The record in force as a remote configuration left it: an interstitial stands in.
        auto& store = engine::Store::instance();
        store.setInt("cf_open_ad_showat", 1);
        store.setInt("cf_open_ad_show_firstopen", 2);
        store.setInt("cf_open_ad_type", 1);
        store.setInt("cf_open_ad_wait_first", 30);
        store.setInt("cf_open_ad_level_show", 1);
        build({3});
        setOrders({3}, {});
        adapter(3).isFullLoaded = true;
        run(0.6f);
        ASSERT_TRUE(logs.contains("mysdk: sdkmanager wait show first ok"));
        EXPECT_TRUE(world->time().paused());
        run(1.1f);
        ASSERT_TRUE(logs.contains("mysdk: doShowFirst show"));
        EXPECT_EQ(adapter(3).fullShows, 1);
        EXPECT_TRUE(sdkManager->pausedForAd());
        const double stood = world->time().time;
        run(2);
        EXPECT_EQ(world->time().time, stood);
        adapter(3).closeFull(end);
        run(0.5f);
        EXPECT_FALSE(sdkManager->pausedForAd());
        EXPECT_GT(world->time().time, stood);
    }
}

}  // namespace
