// The orchestrator's gates, walks, passes and counters, on a test clock with test adapters.
#include <gtest/gtest.h>

#include "tests/sdk/support/sdk_fixture.h"

using namespace mygame::sdk;
using sdktest::StateLog;

namespace {

// Drives interstitial and rewarded requests through the ads helper and checks its answers, the
// adapters' load and show counters, the states a caller hears and the values left in the store. A
// test builds the networks it names by number, edits the record in force through cfg(), marks
// adapters as loaded by hand and then asks for a show. Show and close events pass through a queue,
// so a test pumps before it reads them. Spacing rules follow the test clock, which run() moves on.
// A close has to be sent to the adapter that showed the ad, which is why several tests work out
// that network from its counter first.
class Orchestrator : public sdktest::SdkFixture {
protected:
    // The reference points into the record currConfig holds at this moment. configWithRegion can
    // put another record there, so call this again after a region change instead of keeping the
    // reference.
    ObjectAdsCf& cfg() { return *ads->currConfig; }

    // A log passed here is filled when queued events are delivered, so it has to outlive the pumps
    // that follow. With checkNumover false the request skips the held-back count, which keeps that
    // rule out of tests about other gates.
    bool showFull(int level, StateLog* log = nullptr, bool checkNumover = true, bool playing = false) {
        return ads->showFull(false, level, playing, false, "clickContimue", false, checkNumover,
                             log ? log->callback() : AdCallBack{});
    }
    // Ends the ad on screen and waits out the interstitial spacing.
    void closeAndWait(int network, float seconds = 31) {
        // Delivers what the show has queued before the close is sent, so that the helper sees the
        // events in their natural order. The second pump delivers the close, and the default 31 s
        // then passes the 30 s spacing.
        pump();
        adapter(network).closeFull();
        pump();
        run(seconds);
    }
};

// With "1,100,3" the count starts at 100, so the first request shows and puts it back to 0. The
// next two requests raise it to 1 and 2 and are refused; the third shows and resets it to 0 again.
TEST_F(Orchestrator, NumoverHoldsBackUntilTheThirdRequest) {
    build({3});
    cfg().intervalnumoverfull = "1,100,3";
    // The call takes no argument and reads the text from the field, so it has to follow the
    // assignment.
    cfg().parserIntervalnumoverfull();
    adapter(3).isFullLoaded = true;
    EXPECT_TRUE(showFull(5));  // the counter starts at 100: the first request is not held back
    closeAndWait(3);
    // The ad is ready again, so the refusals below come from the count and not from a missing ad.
    adapter(3).isFullLoaded = true;
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(ads->checkFullWillShow(false, 5, false, false, true));
    EXPECT_EQ(ads->deltaloverCountFull(), 0);  // asking does not count
    EXPECT_FALSE(showFull(5));
    EXPECT_FALSE(showFull(5));
    EXPECT_EQ(ads->deltaloverCountFull(), 2);
    // At a count of 2 the next request would be the third, so the query already answers yes while
    // the count stays where it is.
    EXPECT_TRUE(ads->checkFullWillShow(false, 5, false, false, true));
    EXPECT_TRUE(showFull(5));
    EXPECT_EQ(ads->deltaloverCountFull(), 0);
    EXPECT_EQ(adapter(3).fullShows, 2);
}

// A start delay of 60000 ms lets loading begin after 30 s and showing after 60 s. The three stages
// run at 29 s, 30.5 s and 60.5 s, so both limits are crossed separately.
TEST_F(Orchestrator, TimeAfterFirstOpenGatesLoadingAtHalfAndShowingAtFull) {
    build({3});
    cfg().fullTimeStart = 60000;
    StateLog early;
    run(29);
    // The refusal is answered inside the call, so the check needs no pump, and the adapter is not
    // asked at all.
    ads->loadFull4ThisTurn(false, 5, false, early.callback());
    EXPECT_EQ(early.states, std::vector<AD_State>{AD_State::AD_LOAD_FAIL});
    EXPECT_EQ(adapter(3).fullLoads, 0);

    run(1.5f);
    StateLog loaded;
    ads->loadFull4ThisTurn(false, 5, false, loaded.callback());
    pump();
    EXPECT_EQ(loaded.states, std::vector<AD_State>{AD_State::AD_LOAD_OK});
    EXPECT_FALSE(showFull(5));  // loaded, but 30 s is not 60 s
    // 29 + 1.5 + 30 = 60.5 s since the start, past the full delay, and the ad loaded earlier is
    // still there to show.
    run(30);
    EXPECT_TRUE(showFull(5));
}

// The answer 0 means the request was accepted and -1 that it came too soon after the last rewarded
// ad. The two later requests come about 3 s and 5.1 s after the first ad, on either side of the
// spacing.
TEST_F(Orchestrator, RewardedTooSoonAnswersMinusOneAndLoads) {
    build({3});
    setOrders({3}, {}, {3}, {});
    adapter(3).isGiftLoaded = true;
    StateLog first;
    ASSERT_EQ(ads->showGift(5, "clickcontinue", first.callback()), 0);
    pump();
    adapter(3).closeGift(true);
    pump();
    EXPECT_EQ(first.states, (std::vector<AD_State>{AD_State::AD_SHOW, AD_State::AD_REWARD_OK, AD_State::AD_CLOSE}));
    int loadsBefore = adapter(3).giftLoads;
    run(3);
    EXPECT_EQ(ads->showGift(5, "clickcontinue", nullptr), -1);
    EXPECT_GT(adapter(3).giftLoads, loadsBefore);
    run(2.1f);
    // Readiness is set by hand so that the last answer depends on the elapsed time alone.
    adapter(3).isGiftLoaded = true;
    EXPECT_EQ(ads->showGift(5, "clickcontinue", nullptr), 0);
}

// Flag 1 leaves rewarded ads in place, while 2 and 4 replace the ad with an immediate reward. In
// that case the caller hears AD_REWARD_OK without a show or close event, the adapter is not used
// and the daily allowance stays at 200. A real show takes it to 199.
TEST_F(Orchestrator, RewardedGrantedAtOnceWhenRemovedByBitsTwoOrFour) {
    struct Case {
        int flag;
        bool granted;
    };
    for (Case c : {Case{1, false}, Case{2, true}, Case{4, true}}) {
        SCOPED_TRACE(c.flag);
        // Each case needs a store without the counters and the flag of the case before it, and it
        // has to be opened before build() reads it.
        engine::Store::instance().openInMemory();
        build({3});
        setOrders({3}, {}, {3}, {});
        AdsHelper::setRemoveAds(c.flag);
        adapter(3).isGiftLoaded = true;
        StateLog log;
        EXPECT_EQ(ads->showGift(5, "shop", log.callback()), 0);
        if (c.granted) {
            // Checked without a pump: the reward is given during the call and does not go through
            // the queue.
            EXPECT_EQ(log.states, std::vector<AD_State>{AD_State::AD_REWARD_OK});
            EXPECT_EQ(adapter(3).giftShows, 0);
            EXPECT_EQ(engine::Store::instance().getInt("count_gift_4_point"), 0);
            EXPECT_EQ(ads->countGiftShowOfDay(), 200);
        } else {
            EXPECT_TRUE(log.states.empty());
            EXPECT_EQ(adapter(3).giftShows, 1);
            EXPECT_EQ(ads->countGiftShowOfDay(), 199);
        }
        // The order matters here: the helper goes with the world first, then the queue is emptied,
        // so that no later pump can deliver an event to a helper that no longer exists.
        world.reset();
        // The show's answer is still queued and names the helper just destroyed.
        mygame::sdk::AdsProcessCB::clearAll();
        adapters.clear();
    }
}

// With the limit at level 10, adapter 6 is passed over at level 10 itself and used from level 11.
// When it is the sole entry of the rotation the limit does not apply, and it loads even at level
// 3.
TEST_F(Orchestrator, AppLovinHeldBackAtLowLevelsUnlessAlone) {
    build({3, 6});
    cfg().stateShowAppLlovin = 2;
    cfg().levelShowAppLovin = 10;
    setOrders({6, 3}, {});
    // Adapter 3 fails, so the walk would have to turn to adapter 6 if the level rule did not hold
    // it back.
    adapter(3).loadAnswer = sdktest::TestAdapter::Answer::Fail;
    ads->loadFull4ThisTurn(false, 10, false, nullptr);
    // The walk moves on when a queued answer arrives, so it needs several pumps; five leave room
    // for more steps than the two entries take.
    for (int i = 0; i < 5; ++i) pump();
    EXPECT_EQ(adapter(6).fullLoads, 0);
    EXPECT_EQ(adapter(3).fullLoads, 1);
    EXPECT_FALSE(showFull(10, nullptr, false));  // the show pass reloads 3, not 6
    EXPECT_EQ(adapter(6).fullLoads, 0);

    ads->loadFull4ThisTurn(false, 11, false, nullptr);
    for (int i = 0; i < 5; ++i) pump();
    EXPECT_EQ(adapter(6).fullLoads, 1);

    setOrders({6}, {});
    StateLog alone;
    ads->loadFull4ThisTurn(false, 3, false, alone.callback());
    pump();
    EXPECT_EQ(adapter(6).fullLoads, 2);
    EXPECT_EQ(alone.states, std::vector<AD_State>{AD_State::AD_LOAD_OK});
}

TEST_F(Orchestrator, ExclusionDuringPlayFallsBackToTheFallbackList) {
    build({0, 3, 6});
    cfg().fullShowPlaying = 1;
    cfg().fullExcluseShowRunning = {3, 6};
    setOrders({3, 6}, {0});
    // Both networks have an ad, so the exclusion alone decides which of them shows.
    adapter(3).isFullLoaded = adapter(0).isFullLoaded = true;
    EXPECT_TRUE(showFull(5, nullptr, false, true));
    EXPECT_EQ(adapter(0).fullShows, 1);
    EXPECT_EQ(adapter(3).fullShows, 0);
    closeAndWait(0);

    // AppLovin MAX holding an ad that a network outside the list filled is not passed over.
    adapter(6).isFullLoaded = true;
    // The exclusion looks at the network that filled the ad. Here that is 0, which is not in {3,
    // 6}, although the adapter's own number is.
    adapter(6).adsFullSubType = 0;
    EXPECT_TRUE(showFull(5, nullptr, false, true));
    EXPECT_EQ(adapter(6).fullShows, 1);
    closeAndWait(6);

    adapter(0).isFullLoaded = true;
    EXPECT_FALSE(ads->isFull4Show(false, false, true));  // rotation only, every entry excluded
    // The second argument adds the fallback list to the question, and adapter 0 there has an ad
    // and is not excluded.
    EXPECT_TRUE(ads->isFull4Show(false, true, true));
}

// When the first interstitial closes, the second one opens in its place and the caller is told
// nothing yet. The close of the second is then passed on, so code waiting for AD_CLOSE does not
// resume the game between the two ads.
TEST_F(Orchestrator, SecondInterstitialCloseIsTheOnlyCloseTheCallerHears) {
    build({3, 6});
    // The second interstitial has its own start level and rotation. The request at level 10 is
    // past the start level of 5, so adapter 6 follows adapter 3.
    cfg().full2LevelStart = 5;
    cfg().full2StepShowCircle = {6};
    setOrders({3}, {});
    adapter(3).isFullLoaded = adapter(6).isFullLoaded = true;
    StateLog log;
    ASSERT_TRUE(showFull(10, &log));
    pump();
    adapter(3).closeFull();
    pump();
    EXPECT_EQ(adapter(6).fullShows, 1);
    EXPECT_EQ(log.states, std::vector<AD_State>{AD_State::AD_SHOW});
    adapter(6).closeFull();
    pump();
    EXPECT_EQ(log.states, (std::vector<AD_State>{AD_State::AD_SHOW, AD_State::AD_CLOSE}));
    EXPECT_EQ(events.count("show_ads_full2"), 1u);
    // Both interstitials draw on the daily allowance: 200 - 2 = 198.
    EXPECT_EQ(ads->countFullShowOfDay(), 198);
}

TEST_F(Orchestrator, RotationAlternatesBetweenReadyNetworks) {
    build({3, 6});
    setOrders({3, 6}, {});
    std::vector<int> shown;
    for (int i = 0; i < 3; ++i) {
        // Both are made ready before each request, so the order seen comes from the rotation's
        // position and not from which ad happens to be loaded.
        adapter(3).isFullLoaded = adapter(6).isFullLoaded = true;
        int before3 = adapter(3).fullShows;
        ASSERT_TRUE(showFull(5));
        int network = adapter(3).fullShows > before3 ? 3 : 6;
        shown.push_back(network);
        closeAndWait(network);
    }
    EXPECT_EQ(shown, (std::vector<int>{3, 6, 3}));
}

// The rewarded pass is the interstitial's: the rotation alternates, an entry without an ad is
// asked to load, and the fallback list shows when the rotation has nothing ready.
TEST_F(Orchestrator, RewardedPassRotatesAndFallsBackAsTheInterstitialDoes) {
    build({3, 6, 7});
    // The lists are, in order, the interstitial rotation and fallback, then the rewarded rotation
    // and fallback. The interstitial lists differ from the rewarded ones, so a mix-up between the
    // formats would change the result.
    setOrders({3}, {}, {3, 6}, {7});
    std::vector<int> shown;
    // An ASSERT inside a lambda leaves just the lambda. A failed show therefore adds nothing to
    // the list, and the comparison of the whole order below fails too.
    auto showOnce = [&] {
        int before3 = adapter(3).giftShows, before6 = adapter(6).giftShows;
        ASSERT_EQ(ads->showGift(5, "shop", nullptr), 0);
        // The network is found by whose counter rose; when neither 3 nor 6 did, the show is put
        // down to 7.
        int network = adapter(3).giftShows > before3 ? 3 : adapter(6).giftShows > before6 ? 6 : 7;
        shown.push_back(network);
        pump();
        adapter(network).closeGift(false);
        pump();
        run(6);
    };
    for (int i = 0; i < 3; ++i) {
        adapter(3).isGiftLoaded = adapter(6).isGiftLoaded = true;
        showOnce();
    }
    adapter(3).isGiftLoaded = adapter(6).isGiftLoaded = false;
    adapter(7).isGiftLoaded = true;
    int loads3 = adapter(3).giftLoads, loads6 = adapter(6).giftLoads;
    showOnce();
    EXPECT_EQ(shown, (std::vector<int>{3, 6, 3, 7}));
    EXPECT_GT(adapter(3).giftLoads, loads3);
    EXPECT_GT(adapter(6).giftLoads, loads6);
    EXPECT_EQ(adapter(3).fullShows + adapter(6).fullShows + adapter(7).fullShows, 0);
    EXPECT_EQ(events.count("show_ads_reward_7"), 1u);
    EXPECT_EQ(events.count("show_ads_full"), 0u);
    // Four rewarded shows take 200 to 196, although they were closed without a reward, and the
    // interstitial allowance is left alone.
    EXPECT_EQ(ads->countGiftShowOfDay(), 196);
    EXPECT_EQ(ads->countFullShowOfDay(), 200);
}

TEST_F(Orchestrator, ShowsAreCountedAndTheValueMarkLogged) {
    build({3});
    // With 7 shows the doubled value is 14, still below 15. One more show brings it to 16, so this
    // request is the one that crosses the mark and logs it.
    engine::Store::instance().setInt("count_full_4_point", 7);
    adapter(3).isFullLoaded = true;
    ASSERT_TRUE(showFull(5));
    auto& store = engine::Store::instance();
    EXPECT_EQ(store.getInt("count_full_4_point"), 8);
    EXPECT_EQ(store.getInt("mem_count_to_show"), 1);
    EXPECT_EQ(store.getInt("point_last_log_vipads"), 15);  // 2 x 8 = 16, in steps of 5
    EXPECT_EQ(store.getInt("mem_ads_count_showFull"), 199);
    EXPECT_EQ(events.count("show_ads_total_001"), 1u);
    EXPECT_EQ(events.count("SR_015"), 1u);
    EXPECT_EQ(events.count("show_ads_full_3"), 1u);
    EXPECT_FALSE(device.allowShowOpen);  // no app-open ad over an interstitial
}

// The stored allowance is 0 in both cases. With today's date it stays 0 and the show is refused;
// with yesterday's date it is refilled to 200 and the show goes through.
TEST_F(Orchestrator, DailyAllowanceResetsOnlyOnANewDay) {
    auto& store = engine::Store::instance();
    struct Case {
        int storedDayOffset;  // stored date relative to today
        int allowance;
    };
    for (Case c : {Case{0, 0}, Case{-1, 200}}) {
        SCOPED_TRACE(c.storedDayOffset);
        store.openInMemory();
        // The date is taken from the test clock, not the machine's, so that "today" here is the
        // same day the helper works with.
        std::time_t seconds = static_cast<std::time_t>(clock.ms / 1000) + c.storedDayOffset * 86400;
        std::tm day{};
        localtime_r(&seconds, &day);
        // The date and the allowance have to be stored before build(), because the helper compares
        // the days when it starts. tm_mon counts from 0 and tm_year from 1900, hence the additions
        // below.
        store.setInt("mem_day_4new", day.tm_mday);
        store.setInt("mem_month_4new", day.tm_mon + 1);
        store.setInt("mem_year_4new", day.tm_year + 1900);
        store.setInt("mem_ads_count_showFull", 0);
        build({3});
        EXPECT_EQ(ads->countFullShowOfDay(), c.allowance);
        adapter(3).isFullLoaded = true;
        EXPECT_EQ(showFull(5), c.allowance > 0);
        world.reset();
        adapters.clear();
    }
}

TEST_F(Orchestrator, ARecordWithSmallerDailyTotalsLowersTodaysAllowances) {
    build({3});
    ASSERT_EQ(ads->countFullShowOfDay(), 200);  // counted from the stored defaults at the start
    auto tight = std::make_shared<ObjectAdsCf>("default");
    // Copying the record in force first leaves the two totals as the sole differences.
    tight->coppyFromOther(*ads->currConfig);
    tight->fullTotalOfday = 3;
    tight->giftTotalOfday = 250;
    ads->adsConfigAllRegion.add(tight);
    ads->configWithRegion();
    // The smaller of what is left and the new total applies: 3 out of 200 and 3 gives 3, while 200
    // and 250 leaves the rewarded allowance at 200.
    EXPECT_EQ(ads->countFullShowOfDay(), 3);
    EXPECT_EQ(engine::Store::instance().getInt("mem_ads_count_showFull"), 3);
    EXPECT_EQ(ads->countGiftShowOfDay(), 200) << "a larger total waits for the next day";
    adapter(3).isFullLoaded = true;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(showFull(5)) << i;
        closeAndWait(3);
        adapter(3).isFullLoaded = true;
    }
    // The ad is loaded and the spacing has passed, so what refuses the fourth request is the
    // allowance of 3 being used up.
    EXPECT_FALSE(showFull(5));
}

TEST_F(Orchestrator, RegionRecordAndListsFollowTheCountryCode) {
    build({3, 6});
    auto us = std::make_shared<ObjectAdsCf>("us");
    us->coppyFromOther(*ads->currConfig);
    us->fullStepShowCircle = {6};
    ads->adsConfigAllRegion.add(us);
    engine::Store::instance().setString("mem_countryCode", "us");
    ads->configWithRegion();
    // Compares the pointers: the region's own record is put in force, not a copy, so a later
    // change to it takes effect.
    EXPECT_EQ(ads->currConfig, us);
    ASSERT_EQ(ads->listStepShowFullCircle().size(), 1u);
    EXPECT_EQ(ads->listStepShowFullCircle()[0], &adapter(6));
    EXPECT_TRUE(logs.contains("mysdk: adshelper listfull=6,"));
}

// At level 3, within the limit of 5, adapter 0 becomes the whole rotation and the configured
// rotation moves to the front of the fallback list. At level 6 the configured rotation comes back.
TEST_F(Orchestrator, StaticAdMobAtLowLevels) {
    build({0, 3, 10});
    adapter(0).splashId = "ca-app-pub-static";
    adapter(10).android_full_id = "ca-app-pub-lower";
    cfg().fullLoadAdsMobStatic = 1;
    cfg().cfLvStaticAds = 5;
    setOrders({3}, {0});
    ads->loadFull4ThisTurn(false, 3, false, nullptr);
    EXPECT_TRUE(ads->isChangeToStaticAds());
    ASSERT_EQ(ads->listStepShowFullCircle().size(), 1u);
    EXPECT_EQ(ads->listStepShowFullCircle()[0], &adapter(0));
    // The displaced rotation {3} comes first, then the configured fallback {0}, then adapter 10,
    // which setOrders did not name.
    std::vector<AdsBase*> fallback = {&adapter(3), &adapter(0), &adapter(10)};
    EXPECT_EQ(ads->listStepShowFullRe(), fallback);
    ads->loadFull4ThisTurn(false, 6, false, nullptr);
    EXPECT_FALSE(ads->isChangeToStaticAds());
    EXPECT_EQ(ads->listStepShowFullCircle()[0], &adapter(3));
}

TEST_F(Orchestrator, DisabledFormatsAndAdFreeWindow) {
    build({3});
    adapter(3).isFullLoaded = adapter(3).isGiftLoaded = true;
    setOrders({3}, {}, {3}, {});
    // 15 & ~4 is 11: bit 4 is taken out, which turns rewarded ads off and gives the answer -4 even
    // though an ad is loaded.
    cfg().maskAdsStatus = 15 & ~4;
    EXPECT_EQ(ads->showGift(5, "shop", nullptr), -4);
    cfg().maskAdsStatus = 15;
    ads->setStartTimeNoAds();
    EXPECT_FALSE(showFull(5));
    run(1);
    // Moves the clock 241 minutes on in one step, past the end of the ad-free window, without
    // running the frames in between.
    clock.ms += 241LL * 60000;
    EXPECT_TRUE(showFull(5));
}

TEST_F(Orchestrator, SpecialConditionSwitchesOrdersAndSpacingByLaunchCount) {
    build({3, 6});
    cfg().stepShowFull = "cir:3#re:6";
    cfg().parSerStepFull(cfg().stepShowFull);
    // The condition covers launches 1 and 2, since the end value 3 is excluded. It swaps the two
    // lists and shortens the spacing from 30000 to 9000 ms.
    cfg().parSerSpecial(nlohmann::ordered_json::parse(
        R"({"type": 0, "data": [{"start": 1, "end": 3, "delta": 9000, "full": "cir:6#re:3"}]})"));
    EXPECT_TRUE(ads->checkSpecialCon(true));  // launch 1 lies in [1, 3)
    ads->initAllLists();
    EXPECT_TRUE(logs.contains("mysdk: ads change to special cf from common type=0"));
    EXPECT_EQ(ads->fullDeltalTimeCurr(), 9000);
    EXPECT_EQ(ads->listStepShowFullCircle(), std::vector<AdsBase*>{&adapter(6)});
    // The return value tells whether the condition in force changed, and so whether the lists need
    // building again.
    EXPECT_FALSE(ads->checkSpecialCon(false));  // the same condition again: nothing to rebuild

    sdkManager->counSessionGame = 3;  // past the condition
    ads->checkChangeSpecialCon();
    EXPECT_TRUE(logs.contains("mysdk: ads change to common cf from special type=0"));
    EXPECT_EQ(ads->fullDeltalTimeCurr(), 30000);
    EXPECT_EQ(ads->listStepShowFullCircle(), std::vector<AdsBase*>{&adapter(3)});
    EXPECT_EQ(ads->listStepShowFullRe(), std::vector<AdsBase*>{&adapter(6)});
}

TEST_F(Orchestrator, ClosedAdIsReloadedTwoSecondsLater) {
    build({3});
    adapter(3).isFullLoaded = true;
    ASSERT_TRUE(showFull(5));
    pump();
    adapter(3).closeFull();
    // Read right after the close, before time moves on. No load has been added at 1.5 s, and
    // exactly one has at 2.5 s, so the reload waits for its delay and happens once.
    int loads = adapter(3).fullLoads;
    run(1.5f);
    EXPECT_EQ(adapter(3).fullLoads, loads);
    run(1);
    EXPECT_EQ(adapter(3).fullLoads, loads + 1);
    EXPECT_TRUE(adapter(3).isFullLoaded);
}

TEST_F(Orchestrator, AdapterIdsComeFromTheStoreAndRemoteIdsAreKept) {
    auto& store = engine::Store::instance();
    // Stored before build(), because the adapter takes its ids from the store as it is set up.
    store.setString("mem_df3_full_id", "stored-full");
    build({3});
    EXPECT_EQ(adapter(3).fullId, "stored-full");
    EXPECT_EQ(adapter(3).adsFullSubType, 3);
    adapter(3).setGiftId("abc");  // too short: ignored
    EXPECT_EQ(adapter(3).getGiftId(), "");
    // Six characters are accepted where three were not, and the accepted id is also written to the
    // store, from which a later start can read it.
    adapter(3).setGiftId("gift-1");
    EXPECT_EQ(store.getString("mem_df3_gift_id"), "gift-1");
}

}  // namespace
