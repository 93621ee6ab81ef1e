/*
 * Exercises the MAX adapter on the simulated network: loading, showing, reward results, banners,
 * revenue, consent and the rules that hold back fills from MAX's own demand. MaxScene leaves the
 * adapter initialised, so most tests go straight to a request, advance the clock with run() and
 * read the states that the callback collected. The interstitial and rewarded halves follow the
 * same hold, discard and retry rules but keep separate flags and counters, which several tests
 * check from both sides. Many run() lengths are chosen to stop between two events, with loads
 * taking 100 ms unless a profile says otherwise, so changing a latency or a delay can move a check
 * to the wrong side of an event.
 */
#include <gtest/gtest.h>

#include "sdk/ads/ads_max.h"
#include "sdk/ads/game_ads_helper_bridge.h"
#include "tests/sdk/ads/adapters/adnet_scene.h"

using namespace adnettest;
using mygame::sdk::AdsMax;
using S = AD_State;
using States = std::vector<AD_State>;
using J = nlohmann::json;

namespace {

// A MAX adapter (network 6) initialised on the test network.
struct MaxScene : AdnetScene {
    explicit MaxScene(const nlohmann::json& profile, std::string splash = "") : AdnetScene(profile) {
        ads = add<AdsMax>([&](AdsMax& a) {
            a.adsType = 6;
            a.android_app_id = "sdk-key";
            a.android_full_id = "max-inter";
            a.android_splash_id = splash;
            a.android_gift_id = "max-rewarded";
            a.android_bn_id = "max-banner";
        });
        ads->InitAds();
        // Initialisation completes asynchronously; without this run the tests would begin with
        // isAdsInited still false.
        run(200);
    }
    AdsMax* ads;
};

nlohmann::json filledBy(const char* network, nlohmann::json j = nlohmann::json::object()) {
    // Replaces whatever "networks" the profile had with a single entry, so each fill carries this
    // network's name.
    j["networks"] = {{{"name", network}}};
    return j;
}

}  // namespace

TEST(AdsMax, FillingNetworkNumbers) {
    // The empty name and "Vungle" both give 6, the same number as "AppLovin", so a 6 alone does
    // not prove that AppLovin filled the ad.
    const std::pair<const char*, int> cases[] = {{"", 6},          {"Google AdMob", 0},       {"Facebook Network", 1},
                                                 {"Unity Ads", 2}, {"AdColony", 40},          {"Chartboost", 41},
                                                 {"Fyber", 42},    {"Google Ad Manager", 43}, {"InMobis", 44},
                                                 {"IronSource", 3}, {"Mintegral", 45},        {"Tapjoy", 46},
                                                 {"Pangle", 47},   {"AppLovin", 6},           {"Vungle", 6}};
    for (auto& [name, number] : cases) EXPECT_EQ(AdsMax::subTypeOfNetwork(name), number) << name;
}

TEST(AdsMax, LoadsAndShowsAnInterstitial) {
    MaxScene s(filledBy("Pangle", {{"headless", true}, {"interstitialSeconds", 3}}));
    ASSERT_TRUE(s.ads->isAdsInited);
    Calls load, show;
    s.ads->loadFull(false, load.cb());
    EXPECT_TRUE(s.ads->isFullLoading);
    // The sub type is -1 while the load is in flight and becomes the filling network's number with
    // the fill, here 47 for Pangle.
    EXPECT_EQ(s.ads->adsFullSubType, -1);
    s.run(200);
    EXPECT_EQ(load.take(), States{S::AD_LOAD_OK});
    EXPECT_EQ(s.ads->adsFullSubType, 47);
    EXPECT_EQ(s.ads->nameFullCurr, "Pangle");
    EXPECT_EQ(s.ads->getFullLoaded(false), 1);
    // A request while loaded answers at once.
    s.ads->loadFull(false, load.cb());
    EXPECT_EQ(load.take(), States{S::AD_LOAD_OK});

    ASSERT_TRUE(s.ads->showFull(false, show.cb()));
    s.run(4000);
    EXPECT_EQ(show.take(), (States{S::AD_SHOW, S::AD_CLOSE}));
    // A show uses the ad up: the next one needs a new load.
    EXPECT_FALSE(s.ads->isFullLoaded);
    EXPECT_FALSE(s.ads->showFull(false, show.cb()));  // nothing ready: false, no callback
    s.run(100);
    EXPECT_TRUE(show.take().empty());
}

TEST(AdsMax, ANineCharacterSplashIdIsANormalRequest) {
    MaxScene s(J::object(), "123456789");
    Calls load;
    s.ads->loadFull(true, load.cb());
    // Nine characters are too short for a splash id, so the request falls back to the normal unit;
    // the ten-character id below is used. getFullLoaded() tells the two apart: 1 is the normal
    // unit, 2 the splash unit.
    EXPECT_FALSE(s.ads->isSplash);
    s.run(200);
    EXPECT_EQ(load.take(), States{S::AD_LOAD_OK});
    EXPECT_TRUE(s.max.isInterstitialReady("max-inter"));
    EXPECT_FALSE(s.max.isInterstitialReady("123456789"));
    EXPECT_EQ(s.ads->getFullLoaded(true), 1);

    // Constructing a second scene installs its own SDK, runtime and clock globally and clears the
    // deferred queue, so the first scene must not be driven from here on.
    MaxScene ten(J::object(), "1234567890");
    ten.ads->loadFull(true, load.cb());
    ten.run(200);
    EXPECT_TRUE(ten.max.isInterstitialReady("1234567890"));
    EXPECT_EQ(ten.ads->getFullLoaded(true), 2);
    EXPECT_EQ(ten.ads->getFullLoaded(false), 2);  // a normal request takes the splash unit when it alone is ready
}

TEST(AdsMax, StateOneHoldsAMaxOwnFillForSixtySeconds) {
    MaxScene s(filledBy("AppLovin"));
    s.helper->currConfig->stateShowAppLlovin = 1;
    s.helper->currConfig->levelShowAppLovin = 10;  // the request level (0) is below it
    Calls load;
    s.ads->loadFull(false, load.cb());
    s.run(200);
    EXPECT_EQ(load.take(), States{S::AD_LOAD_OK_WAIT});
    // The ad is there but held back: the flag is true while getFullLoaded() still answers 0. A
    // second request during the hold hears the same AD_LOAD_OK_WAIT.
    EXPECT_TRUE(s.ads->isFullLoaded);
    EXPECT_EQ(s.ads->getFullLoaded(false), 0);
    s.ads->loadFull(false, load.cb());
    s.run(20);
    EXPECT_EQ(load.take(), States{S::AD_LOAD_OK_WAIT});
    // The fill came about 100 ms into the first run of 200 ms. After 200 + 20 + 59000 ms it is
    // about 59.1 s old and still held; another 1200 ms bring it to about 60.3 s, past the hold.
    s.run(59000);
    EXPECT_EQ(s.ads->getFullLoaded(false), 0);
    s.run(1200);
    EXPECT_EQ(s.ads->getFullLoaded(false), 1);
    s.ads->loadFull(false, load.cb());
    EXPECT_EQ(load.take(), States{S::AD_LOAD_OK});
}

TEST(AdsMax, StateThreeDiscardsTheFirstMaxOwnFillOnce) {
    MaxScene s(filledBy("AppLovin"));
    s.helper->currConfig->stateShowAppLlovin = 3;
    s.helper->currConfig->tryloadApplovin = 1;
    Calls load;
    s.ads->loadFull(false, load.cb());
    // 150 ms falls between the first fill at about 100 ms and the second at about 200 ms, the only
    // window in which the reload is seen in flight.
    s.run(150);
    // The first fill was discarded and a new load is in flight; the request hears that it has
    // nothing ready, so the orchestrator's walk goes on.
    EXPECT_TRUE(s.ads->isFullLoading);
    EXPECT_FALSE(s.ads->isFullLoaded);
    // The counter starts at tryloadApplovin, 1 here, and the discard used it up. That is why the
    // second fill is kept although it comes from the same network.
    EXPECT_EQ(s.ads->fullReloadWithApplovin, 0);
    EXPECT_EQ(load.take(), States{S::AD_LOAD_OK_WAIT});
    s.run(300);
    // The request was already answered with AD_LOAD_OK_WAIT, so the second fill changes the
    // adapter's state without calling back again.
    EXPECT_TRUE(load.take().empty());
    EXPECT_TRUE(s.ads->isFullLoaded);  // the second counts
    EXPECT_EQ(s.ads->getFullLoaded(false), 1);
}

TEST(AdsMax, ALoadFailureRetriesAfterASecondThenFails) {
    MaxScene s(J{{"fillRate", 0}});
    s.ads->toTryLoad = 2;
    Calls load;
    s.ads->loadFull(false, load.cb());
    // The first load fails at about 100 ms, so the retry is due at about 1100 ms: not yet after
    // 1000 ms, in flight after 1200 ms. During the pause isFullLoading is false although the
    // request is still open.
    s.run(1000);
    EXPECT_TRUE(load.states.empty());  // waiting the second before the retry
    EXPECT_FALSE(s.ads->isFullLoading);
    s.run(200);
    EXPECT_TRUE(s.ads->isFullLoading);  // the retry
    s.run(1500);
    // One failure is heard for all attempts together, and only once FullTryLoad has reached
    // toTryLoad.
    EXPECT_EQ(load.take(), States{S::AD_LOAD_FAIL});
    EXPECT_EQ(s.ads->FullTryLoad, 2);
}

// The rewarded half keeps the interstitial's rules: the MAX-own wait (state 1), the one discarded
// MAX-own fill (state 3) and the retry after a second.
TEST(AdsMax, TheRewardedHalfHoldsBackAndRetriesAsTheInterstitialDoes) {
    // A rewarded load that MAX's own demand fills below levelShowAppLovin (10; the request is at 0).
    auto loadOwnFill = [](MaxScene& s, int state, Calls& load) {
        s.helper->currConfig->stateShowAppLlovin = state;
        s.helper->currConfig->tryloadApplovin = 1;
        s.ads->loadGift(load.cb());
    };
    {
        MaxScene s(filledBy("AppLovin"));
        Calls load;
        loadOwnFill(s, mygame::sdk::applovin_hold::WaitAfterLoad, load);
        s.run(200);
        EXPECT_EQ(load.take(), States{S::AD_LOAD_OK_WAIT});
        EXPECT_TRUE(s.ads->isGiftLoaded);
        EXPECT_FALSE(s.ads->getGiftLoaded());
        // A held ad is refused like a missing one. The refusal sends no event either: the next
        // take() finds nothing but the AD_LOAD_OK of the later request.
        EXPECT_FALSE(s.ads->showGift(load.cb()));
        // Together with the 200 ms above this makes 60.4 s, so the fill from about 100 ms is past
        // its 60 s hold.
        s.run(60200);
        EXPECT_TRUE(s.ads->getGiftLoaded());
        s.ads->loadGift(load.cb());
        EXPECT_EQ(load.take(), States{S::AD_LOAD_OK});
    }
    {
        MaxScene s(filledBy("AppLovin"));
        Calls load;
        loadOwnFill(s, mygame::sdk::applovin_hold::DiscardAndReload, load);
        s.run(150);
        EXPECT_TRUE(s.ads->isGiftLoading);
        EXPECT_FALSE(s.ads->isGiftLoaded);
        EXPECT_EQ(s.ads->giftReloadWithApplovin, 0);
        EXPECT_EQ(s.ads->fullReloadWithApplovin, 1);  // the interstitial's reload is its own
        EXPECT_EQ(load.take(), States{S::AD_LOAD_OK_WAIT});
        s.run(300);
        EXPECT_TRUE(load.take().empty());
        EXPECT_TRUE(s.ads->getGiftLoaded());
        // A rewarded fill must not make the interstitial look ready.
        EXPECT_EQ(s.ads->getFullLoaded(false), 0);
    }
    {
        MaxScene s(J{{"fillRate", 0}});
        s.ads->toTryLoad = 2;
        Calls load;
        s.ads->loadGift(load.cb());
        s.run(1000);
        EXPECT_TRUE(load.states.empty());
        EXPECT_FALSE(s.ads->isGiftLoading);
        s.run(200);
        EXPECT_TRUE(s.ads->isGiftLoading);
        s.run(1500);
        EXPECT_EQ(load.take(), States{S::AD_LOAD_FAIL});
        EXPECT_EQ(s.ads->GiftTryLoad, 2);
        // The rewarded retries are counted apart, so they do not use up the interstitial's
        // attempts.
        EXPECT_EQ(s.ads->FullTryLoad, 0);
    }
}

TEST(AdsMax, RewardOnlyOnTheRewardEvent) {
    struct Case {
        const char* what;
        bool click, watchToEnd;
        States expected;
    };
    const Case cases[] = {
        {"closed early", false, false, {S::AD_SHOW, S::AD_REWARD_FAIL, S::AD_CLOSE}},
        {"clicked, closed early", true, false, {S::AD_SHOW, S::AD_REWARD_FAIL, S::AD_CLOSE}},
        {"watched to the end", false, true, {S::AD_SHOW, S::AD_REWARD_OK, S::AD_CLOSE}},
    };
    for (const Case& c : cases) {
        MaxScene s(J{{"rewardedSeconds", 10}, {"rewardedCloseDelaySeconds", 1}});
        Calls load, show;
        s.ads->loadGift(load.cb());
        s.run(200);
        ASSERT_EQ(load.take(), States{S::AD_LOAD_OK}) << c.what;
        ASSERT_TRUE(s.ads->getGiftLoaded());
        ASSERT_TRUE(s.ads->showGift(show.cb()));
        // 2 s is past the 1 s close delay but short of the 10 s countdown. Closing after another
        // 100 ms is therefore early, while 10 s more reach the end at 12 s.
        s.run(2000);
        if (c.click) {
            ASSERT_TRUE(s.network.clickAd());
        }
        s.run(c.watchToEnd ? 10000 : 100);
        // Set by the reward event alone, before the ad is closed; a click leaves it false. The
        // close turns it into AD_REWARD_OK or AD_REWARD_FAIL, and it must be false again
        // afterwards so that the next ad cannot inherit the reward.
        EXPECT_EQ(s.ads->isRewardCom, c.watchToEnd) << c.what;
        ASSERT_TRUE(s.network.clickClose());
        s.run(200);
        EXPECT_EQ(show.take(), c.expected) << c.what;
        EXPECT_FALSE(s.ads->isRewardCom);
        EXPECT_FALSE(s.ads->isGiftLoaded);
    }
}

TEST(AdsMax, FaultyNetworkEventsReachTheCallerOnce) {
    struct Case {
        const char* fault;
        States expected;
    };
    // Repeated end events still give one reward and one close. A reward that arrives after the ad
    // was hidden comes too late: the failure has already been reported and is not taken back. A
    // failed show reports the missing reward before AD_SHOW_FAIL.
    const Case cases[] = {
        {"duplicateEvents", {S::AD_SHOW, S::AD_SHOW, S::AD_REWARD_OK, S::AD_CLOSE}},
        {"rewardAfterHidden", {S::AD_SHOW, S::AD_REWARD_FAIL, S::AD_CLOSE}},
        {"showFailure", {S::AD_REWARD_FAIL, S::AD_SHOW_FAIL}},
        {"missingHidden", {S::AD_SHOW}},  // the orchestrator's guard covers the missing end
    };
    for (const Case& c : cases) {
        MaxScene s(J{{"headless", true}, {"rewardedSeconds", 2}, {"faults", {{c.fault, 1.0}}}});
        Calls load, show;
        s.ads->loadGift(load.cb());
        s.run(200);
        // True even for "showFailure": the return value says that a show was started, and its
        // failure comes later through the callback.
        ASSERT_TRUE(s.ads->showGift(show.cb())) << c.fault;
        s.run(4000);
        EXPECT_EQ(show.take(), c.expected) << c.fault;
        // Whatever the last show left behind, the adapter loads and shows again, clean.
        Calls again;
        // A separate recorder keeps late events of the first show out of this check.
        s.ads->loadGift(again.cb());
        s.run(200);
        EXPECT_EQ(again.take(), States{S::AD_LOAD_OK}) << c.fault;
        ASSERT_TRUE(s.ads->showGift(again.cb())) << c.fault;
        // Matters most for "missingHidden", where no close ever came to end the earlier show; its
        // reward must not carry over to this one.
        EXPECT_FALSE(s.ads->isRewardCom) << c.fault;
    }
}

TEST(AdsMax, StateTwoHoldsBackRewardedBelowItsLevel) {
    MaxScene s(J::object());
    s.helper->currConfig->stateShowAppLlovin = 2;
    Calls load;
    s.ads->loadGift(load.cb());
    s.run(200);
    EXPECT_TRUE(s.ads->isGiftLoaded);
    // State 2 has no waiting time here: the loaded ad is held as long as the level is below
    // levelShowAppLovin. The level is compared on each query, so lowering the limit to 0 releases
    // the same ad without a new load.
    EXPECT_FALSE(s.ads->getGiftLoaded());
    s.helper->currConfig->levelShowAppLovin = 0;
    EXPECT_TRUE(s.ads->getGiftLoaded());
}

TEST(AdsMax, BannersAndRevenue) {
    MaxScene s(J{{"countryCode", "DE"}, {"networks", {{{"name", "Mintegral"}}}}});
    std::vector<mygame::sdk::MaxPaid> paid;
    std::vector<engine::Rect> rects;
    mygame::sdk::AdapterReports::logEventAdsPaidMax = [&](const mygame::sdk::MaxPaid& p) { paid.push_back(p); };
    mygame::sdk::AdapterReports::onGetBanner = [&](int type, const engine::Rect& r) {
        EXPECT_EQ(type, 6);
        rects.push_back(r);
    };
    Calls bn;
    EXPECT_FALSE(s.ads->showBanner(0, 1, -1, bn.cb(), 0));  // not loaded: it loads
    s.run(200);
    EXPECT_EQ(bn.take(), States{S::AD_LOAD_OK});
    // One load placed the banner once and reported its rectangle once; it became visible without a
    // second showBanner() call.
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_GT(rects[0].y, 0);  // bottom
    auto banners = s.network.banners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_TRUE(banners[0].visible);
    // The banner is loaded now, so the call answers true and applies the new layout directly:
    // second argument 0 puts it at the top (y is 0), and the third sets the width to 700.
    EXPECT_TRUE(s.ads->showBanner(0, 0, 700, bn.cb(), 0));
    EXPECT_EQ(s.max.getBannerLayout("max-banner").width, 700);
    EXPECT_EQ(s.max.getBannerLayout("max-banner").y, 0);
    s.ads->hideBanner(0);
    EXPECT_FALSE(s.network.banners()[0].visible);
    // Showing the loaded banner again and hiding it produced no further revenue report.
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].adSource, "Mintegral");
    EXPECT_EQ(paid[0].adformat, "BANNER");
    EXPECT_EQ(paid[0].countrycode, "DE");
    EXPECT_EQ(paid[0].adUnitId, "max-banner");
    EXPECT_GT(paid[0].revenue, 0);
}

TEST(AdsMax, TheSecondInstanceIgnoresTheFirstInstancesUnits) {
    MaxScene s(J::object());
    // A second adapter on the same SDK, with its own type and only an interstitial unit.
    auto* low = s.add<AdsMax>([](AdsMax& a) {
        a.adsType = 11;
        a.android_full_id = "max-low-inter";
    });
    low->InitAds();
    s.run(50);
    EXPECT_TRUE(low->isAdsInited);
    Calls a, b;
    s.ads->loadFull(false, a.cb());
    s.run(200);
    EXPECT_EQ(a.take(), States{S::AD_LOAD_OK});
    // MAX's load events are shared by the whole SDK and carry the unit id. Each instance has to
    // compare that id with its own, or this one would claim an ad it never requested.
    EXPECT_FALSE(low->isFullLoaded);
    low->loadFull(false, b.cb());
    s.run(200);
    EXPECT_EQ(b.take(), States{S::AD_LOAD_OK});
}

TEST(AdsMax, InitialisationTellsTheOrchestratorAndTakesTheConsentStep) {
    struct Case {
        int allowTrack, shownCmp;
        std::vector<int> reports;
    };
    const Case cases[] = {{-1, 0, {1}},  // tracking refused: the path of a form that is not shown
                          {-1, 1, {}},   // the form was shown before: no consent step
                          {1, 0, {}}};   // the form itself (a no-op on this device)
    for (const Case& c : cases) {
        // The plain scene is used because MaxScene initialises in its constructor, before the
        // stored consent values and the bridge could be set up.
        AdnetScene s(J::object());
        engine::Store::instance().setInt("user_allow_track_ads", c.allowTrack);
        // Written only when it is 1, so the other cases run with the key absent.
        if (c.shownCmp) engine::Store::instance().setInt("mem_show_CMP", 1);
        s.world->createObject("GameAdsHelperBridge")->addComponent<mygame::plugin::Android::GameAdsHelperBridge>();
        std::vector<int> reports;
        mygame::plugin::Android::GameAdsHelperBridge::CBRequestGDPR = {[&](int kind, const std::string&) { reports.push_back(kind); }};
        auto* ads = s.add<AdsMax>([](AdsMax& a) { a.android_app_id = "sdk-key"; });
        ads->InitAds();
        EXPECT_FALSE(ads->isAdsInited);
        s.run(200);
        EXPECT_TRUE(ads->isAdsInited);
        EXPECT_TRUE(s.helper->isInitSuc());
        EXPECT_EQ(reports, c.reports) << c.allowTrack << "/" << c.shownCmp;
        // The handler list is static and its handler refers to the local `reports`, so it has to
        // be emptied before the case ends.
        mygame::plugin::Android::GameAdsHelperBridge::CBRequestGDPR.clear();
    }
}

// A network that never answers, or answers after the load time-out (15 s): the request fails
// then; a late fill still loads the ad for the next request. Callers waiting on one load all hear it.
TEST(AdsMax, LoadsTimeOutAndEveryWaitingCallerHearsTheResult) {
    MaxScene s(filledBy("Pangle", {{"faults", {{"lateAnswer", 1}, {"lateAnswerMs", 20000}}}}));
    Calls walk, secondWalk;
    s.ads->loadFull(false, walk.cb());
    s.ads->loadFull(false, secondWalk.cb());
    s.ads->loadFull(false, nullptr);
    s.run(14900);
    EXPECT_TRUE(walk.states.empty());
    // 15.1 s: the time-out answers both waiting callers, although the network's own answer is due
    // only at 20 s.
    s.run(200);
    EXPECT_EQ(walk.take(), States{S::AD_LOAD_FAIL});
    EXPECT_EQ(secondWalk.take(), States{S::AD_LOAD_FAIL});
    EXPECT_FALSE(s.ads->isFullLoading);
    s.run(5000);  // the late fill
    EXPECT_TRUE(s.ads->isFullLoaded);
    // The late fill was kept, so this request is answered within the call, without another load.
    s.ads->loadFull(false, walk.cb());
    EXPECT_EQ(walk.take(), States{S::AD_LOAD_OK});
}

// The end of an earlier ad, heard late and twice, neither ends nor rewards the ad on screen.
TEST(AdsMax, ALateEndOfAnEarlierAdLeavesTheShowOnScreenAlone) {
    MaxScene s(filledBy("Pangle", {{"headless", true},
                                   {"rewardedSeconds", 3},
                                   {"faults", {{"staleEvents", 1}, {"staleEventsMs", {20000, 20000}}}}}));
    Calls load, first, second;
    s.ads->loadGift(load.cb());
    s.run(200);
    ASSERT_TRUE(s.ads->showGift(first.cb()));
    // Counted from the first show, its ad ends at about 3 s and its end events are due at about 23
    // s. The second show starts at about 4.2 s, ends at 7.2 s and is heard to end at about 27.2 s.
    s.run(4000);  // the first ad's countdown ended and it closed; its end events come 20 s later
    s.ads->loadGift(load.cb());
    s.run(200);
    ASSERT_TRUE(s.ads->showGift(second.cb()));
    s.run(20000);  // the first ad's ends have come; the second's are still 3 s away
    // The clock stands at about 24.2 s, between the two sets of end events. The states are read
    // without take(), so the final check still sees the whole sequence.
    EXPECT_EQ(second.states, States{S::AD_SHOW});
    s.run(5000);
    EXPECT_EQ(second.take(), (States{S::AD_SHOW, S::AD_REWARD_OK, S::AD_CLOSE}));
}
