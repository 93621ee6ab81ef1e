// Networks that misbehave never leave the game stuck.
#include <gtest/gtest.h>

#include "tests/sdk/support/sdk_fixture.h"

using namespace mygame::sdk;
using sdktest::StateLog;
using Answer = sdktest::TestAdapter::Answer;

namespace {

class MisbehavingNetworks : public sdktest::SdkFixture {};

TEST_F(MisbehavingNetworks, ShowThatNeverEndsIsReportedMissingAndTheFlagExpires) {
    build({3});
    setOrders({3}, {}, {3}, {});
    adapter(3).isGiftLoaded = true;
    StateLog offer;  // the continue offer waits on this callback
    ASSERT_EQ(ads->showGift(5, "clickcontinue", offer.callback()), 0);
    run(2.9f);
    EXPECT_EQ(offer.states, std::vector<AD_State>{AD_State::AD_SHOW});
    run(0.2f);
    EXPECT_EQ(offer.states, (std::vector<AD_State>{AD_State::AD_SHOW, AD_State::AD_SHOW_MISS_CB}));
    run(5);
    EXPECT_EQ(offer.count(AD_State::AD_SHOW_MISS_CB), 1u);

    adapter(3).isGiftLoaded = true;
    EXPECT_EQ(ads->showGift(5, "clickcontinue", nullptr), -3);  // still marked as showing
    run(22);
    EXPECT_EQ(ads->showGift(5, "clickcontinue", nullptr), 0);  // the flag expired after 30 s

}

TEST_F(MisbehavingNetworks, InterstitialThatNeverEndsIsReportedMissing) {
    build({3});
    adapter(3).isFullLoaded = true;
    StateLog log;
    ASSERT_TRUE(ads->showFull(false, 5, false, false, "clickContimue", true, false, log.callback()));
    run(3.1f);
    EXPECT_EQ(log.states, (std::vector<AD_State>{AD_State::AD_SHOW, AD_State::AD_SHOW_MISS_CB}));
}

TEST_F(MisbehavingNetworks, EveryLoadFailingIsHeardOnce) {
    for (bool atOnce : {false, true}) {
        SCOPED_TRACE(atOnce ? "answered at once" : "answered through the queue");
        engine::Store::instance().openInMemory();
        build({0, 3, 6, 10});
        setOrders({3, 6}, {0, 10}, {6, 3}, {0});
        for (auto& [n, a] : adapters) {
            a->loadAnswer = Answer::Fail;
            a->answerAtOnce = atOnce;
        }
        StateLog full, gift;
        ads->loadFull4ThisTurn(false, 5, false, full.callback());
        ads->loadGift4ThisTurn(5, gift.callback());
        run(1);
        EXPECT_EQ(full.states, std::vector<AD_State>{AD_State::AD_LOAD_FAIL});
        EXPECT_EQ(gift.states, std::vector<AD_State>{AD_State::AD_LOAD_FAIL});
        EXPECT_EQ(adapter(3).fullLoads, 1);
        EXPECT_EQ(adapter(6).fullLoads, 1);
        EXPECT_EQ(adapter(10).fullLoads, 1);
        EXPECT_GE(adapter(0).fullLoads, 1);  // also asked on the side
        EXPECT_EQ(adapter(3).giftLoads, 1);
        world.reset();
        adapters.clear();
    }
}

TEST_F(MisbehavingNetworks, WaitAnswersCountAsFailuresInTheRewardedWalk) {
    build({3, 6});
    setOrders({3}, {}, {3}, {6});
    adapter(3).loadAnswer = Answer::OkWait;
    StateLog gift;
    ads->loadGift4ThisTurn(5, gift.callback());
    run(0.2f);
    EXPECT_EQ(adapter(6).giftLoads, 1);
    EXPECT_EQ(gift.states, std::vector<AD_State>{AD_State::AD_LOAD_OK});
}

TEST_F(MisbehavingNetworks, SecondInterstitialLoadMakesOnePassThroughTheQueue) {
    build({1, 3, 6, 10});
    ads->currConfig->full2LevelStart = 5;
    ads->currConfig->full2StepShowCircle = {6, 1};
    ads->initListFull2();
    ASSERT_EQ(ads->listStepShowFull2Circle().size(), 3u);  // the lower AdMob instance is appended
    for (auto& [n, a] : adapters) {
        a->loadAnswer = Answer::Fail;
        a->answerAtOnce = true;
    }
    StateLog log;
    AdsProcessCB::clearAll();
    ads->loadFull2(10, log.callback());
    // A failure answered at once is stepped from the queue, not from inside the call.
    EXPECT_EQ(adapter(6).fullLoads, 1);
    EXPECT_EQ(adapter(1).fullLoads, 0);
    EXPECT_GT(AdsProcessCB::pending(), 0u);
    for (int i = 0; i < 10; ++i) pump();
    EXPECT_EQ(log.states, std::vector<AD_State>{AD_State::AD_LOAD_FAIL});
    EXPECT_EQ(adapter(6).fullLoads, 1);
    EXPECT_EQ(adapter(1).fullLoads, 1);
    EXPECT_EQ(adapter(10).fullLoads, 1);
    EXPECT_EQ(AdsProcessCB::pending(), 0u);
}

TEST_F(MisbehavingNetworks, OverlayCloseControlEndsTheShowAsFailed) {
    build({3});
    adapter(3).isFullLoaded = true;
    StateLog log;
    ASSERT_TRUE(ads->showFull(false, 5, false, false, "x", false, false, log.callback()));
    ads->onclickCloseFullGift(true, true, false);
    EXPECT_FALSE(ads->isAdsShowing());
    EXPECT_EQ(log.count(AD_State::AD_SHOW_FAIL), 1u);
    run(3.1f);
    EXPECT_EQ(log.count(AD_State::AD_SHOW_MISS_CB), 0u);  // the end was reported
}

TEST_F(MisbehavingNetworks, StubNetworksNeverHaveAnAdAndAreHeardOnce) {
    buildScene([&] {
        ads->adsFb = sdkObject->addComponent<AdsFB>();
        ads->adsUnity = sdkObject->addComponent<AdsUnity>();
        ads->adsIron = sdkObject->addComponent<AdsIron>();
        ads->adsMopb = sdkObject->addComponent<AdsMoPub>();
    });
    // No stub is enabled, so every registered one is admitted: rotation [3], fallback [0] has none.
    EXPECT_EQ(ads->listStepShowFullCircle(), std::vector<AdsBase*>{ads->adsIron});
    EXPECT_TRUE(ads->listStepShowFullRe().empty());
    EXPECT_EQ(ads->adsIron->getname(), "iron");
    ads->currConfig->fullStepShowCircle = {1, 2, 3, 7};
    ads->initListFull();
    StateLog full;
    ads->loadFull4ThisTurn(false, 5, false, full.callback());
    for (int i = 0; i < 10; ++i) pump();
    EXPECT_EQ(full.states, std::vector<AD_State>{AD_State::AD_LOAD_FAIL});
    EXPECT_FALSE(ads->showFull(false, 5, false, false, "x", false, false, full.callback()));
    EXPECT_EQ(ads->showGift(5, "x", nullptr), -2);
    EXPECT_EQ(full.states.size(), 1u);
    device.network = false;
    EXPECT_EQ(ads->showGift(5, "x", nullptr), -2);
    EXPECT_EQ(events.count("show_ads_reward_fail_not_con"), 1u);
}

TEST_F(MisbehavingNetworks, OverlayCloseControlAppearsOnlyIfTheOverlayIsBackAfterASecond) {
    build({3});
    engine::GameObject* overlay = world->createObject("bgFullGift");
    engine::GameObject* closeControl = world->createObject("Close", &overlay->transform());
    ads->bgFullGift = overlay;
    for (bool overlayBack : {false, true}) {
        SCOPED_TRACE(overlayBack);
        adapter(3).isFullLoaded = true;
        ASSERT_TRUE(ads->showFull(false, 5, false, false, "x", false, false, nullptr));
        EXPECT_FALSE(overlay->activeSelf());
        EXPECT_FALSE(closeControl->activeSelf());
        pump();  // AD_SHOW hides the overlay too
        if (overlayBack) overlay->setActive(true);
        run(1.1f);
        EXPECT_EQ(closeControl->activeSelf(), overlayBack);
        ads->onclickCloseFullGift(true, true, false);
        EXPECT_FALSE(overlay->activeSelf());
        run(31);
    }
}

}  // namespace

namespace {

class ShowsAndWalks : public sdktest::SdkFixture {};

// A network that refuses the show of the ad it reported ready (an expired ad, an AdMob ad whose
// dismissal never came): the pass goes on to the next entry, and nothing counts as shown.
TEST_F(ShowsAndWalks, ARefusedShowIsNotShownAndThePassGoesOn) {
    build({3, 6});
    setOrders({3, 6}, {}, {3, 6}, {});
    for (int n : {3, 6}) adapter(n).isFullLoaded = adapter(n).isGiftLoaded = true;
    adapter(3).refuseShow = true;
    StateLog full, gift;
    ASSERT_TRUE(ads->showFull(false, 5, false, false, "x", false, false, full.callback()));
    EXPECT_EQ(adapter(6).fullShows, 1);
    EXPECT_EQ(ads->countFullShowOfDay(), ads->currConfig->fullTotalOfday - 1);  // one show, one allowance
    EXPECT_EQ(AdsHelper::countTotalShowAds, 1);
    pump();
    adapter(6).closeFull();
    pump();
    EXPECT_EQ(full.states, (std::vector<AD_State>{AD_State::AD_SHOW, AD_State::AD_CLOSE}));
    ASSERT_EQ(ads->showGift(5, "x", gift.callback()), 0);
    EXPECT_EQ(adapter(6).giftShows, 1);

    // Refused everywhere: not shown, nothing counted, no showing flag, no missing-callback report.
    run(31);
    for (int n : {3, 6}) {
        adapter(n).refuseShow = true;
        adapter(n).isFullLoaded = true;
    }
    StateLog refused;
    const int allowance = ads->countFullShowOfDay();
    EXPECT_FALSE(ads->showFull(false, 5, false, false, "x", false, false, refused.callback()));
    EXPECT_EQ(ads->countFullShowOfDay(), allowance);
    EXPECT_EQ(AdsHelper::countTotalShowAds, 2);
    EXPECT_FALSE(ads->isAdsShowing());
    run(4);
    EXPECT_TRUE(refused.states.empty());
}

// After the showing flag expired a second show starts; the first show's late end reaches only
// the first caller and leaves the second show's state alone.
TEST_F(ShowsAndWalks, ALateEndOfAnEarlierShowReachesOnlyItsOwnCaller) {
    build({3, 6});
    setOrders({3}, {}, {3, 6}, {});
    adapter(3).isGiftLoaded = true;
    StateLog first, second;
    ASSERT_EQ(ads->showGift(5, "clickcontinue", first.callback()), 0);
    run(31);  // the network never ends it: reported missing, then the flag expires
    adapter(6).isGiftLoaded = true;
    ASSERT_EQ(ads->showGift(5, "clickcontinue", second.callback()), 0);
    EXPECT_EQ(adapter(6).giftShows, 1);
    pump();
    adapter(3).closeGift(true);  // the first show's end, late
    pump();
    EXPECT_TRUE(ads->isAdsShowing());  // the second show is still on screen
    adapter(6).closeGift(true);
    pump();
    EXPECT_EQ(first.count(AD_State::AD_REWARD_OK), 1u);
    EXPECT_EQ(second.states, (std::vector<AD_State>{AD_State::AD_SHOW, AD_State::AD_REWARD_OK, AD_State::AD_CLOSE}));
    EXPECT_FALSE(ads->isAdsShowing());
    // A repeated end reaches no one.
    adapter(6).closeGift(true);
    pump();
    EXPECT_EQ(second.count(AD_State::AD_REWARD_OK), 1u);
}

// An answer to an older walk does not step the walk that replaced it.
TEST_F(ShowsAndWalks, AnOlderWalksLateAnswerStepsNothing) {
    build({3, 6});
    setOrders({3, 6}, {});
    for (int n : {3, 6}) adapter(n).loadAnswer = sdktest::TestAdapter::Answer::Never;
    StateLog older, newer;
    ads->loadFull4ThisTurn(false, 5, false, older.callback());
    AdCallBack olderAnswer = adapter(3).cbFullLoad;
    ads->loadFull4ThisTurn(false, 5, false, newer.callback());
    ASSERT_EQ(adapter(6).fullLoads, 0);
    olderAnswer(AD_State::AD_LOAD_FAIL);
    EXPECT_EQ(adapter(6).fullLoads, 0);  // the newer walk still waits on network 3
    EXPECT_TRUE(newer.states.empty());
    adapter(3).cbFullLoad(AD_State::AD_LOAD_OK);
    EXPECT_EQ(newer.states, std::vector<AD_State>{AD_State::AD_LOAD_OK});
}

// AdMob enables itself when it initialises: the lists built at start are built again then, so it
// is in them without waiting for a region change.
struct EnablesAtInit : sdktest::TestAdapter {
    void AdsAwake() override {}
};

TEST_F(ShowsAndWalks, ListsHoldTheAdaptersThatEnableThemselvesAtInitialisation) {
    engine::Store::instance().setString("cf_step_full", "cir:6,0#re:0");
    engine::Store::instance().setString("cf_step_gift", "cir:6#re:0");
    AdsBase *admob = nullptr, *max = nullptr;
    buildScene([&] {
        addTestAdapters({network::ApplovinMax});
        addTestAdapters<EnablesAtInit>({network::AdmobMy});
        admob = &adapter(network::AdmobMy);
        max = &adapter(network::ApplovinMax);
    });
    EXPECT_EQ(ads->listStepShowFullCircle(), (std::vector<AdsBase*>{max, admob}));
    EXPECT_EQ(ads->listStepShowFullRe(), std::vector<AdsBase*>{admob});
    EXPECT_EQ(ads->listStepShowGiftRe(), std::vector<AdsBase*>{admob});
}

}  // namespace

namespace {

// The device clock set back an hour: delayed work (retries, load time-outs) still runs on time.
TEST(DeferredQueue, DelaysRunOnTheClockThatNeverJumps) {
    struct JumpingClock : mygame::plugin::Android::TimeUtil {
        int64_t device = 1'750'000'000'000, elapsed = 5000;
        int64_t getTimeLocal() override { return device; }
        int64_t getElapsedMs() override { return elapsed; }
    } clock;
    mygame::plugin::Android::TimeUtil::install(&clock);
    AdsProcessCB::clearAll();
    int ran = 0;
    AdsProcessCB::Enqueue([&] { ++ran; }, 1);
    AdsProcessCB::runDue();
    clock.device -= 3'600'000;
    clock.elapsed += 1100;
    AdsProcessCB::runDue();
    EXPECT_EQ(ran, 1);
    AdsProcessCB::clearAll();
    mygame::plugin::Android::TimeUtil::install(nullptr);
}

}  // namespace

namespace {

class ClockSetBack : public sdktest::SdkFixture {};

// The device clock set back an hour after a show: the spacing and the showing flag count from
// the jump, not from a time that now lies an hour ahead.
TEST_F(ClockSetBack, SpacingAndTheShowingFlagCountFromTheJump) {
    build({3});
    setOrders({3}, {}, {3}, {});
    adapter(3).isGiftLoaded = true;
    ASSERT_EQ(ads->showGift(5, "x", nullptr), 0);
    clock.ms -= 3'600'000;
    adapter(3).isGiftLoaded = true;
    EXPECT_EQ(ads->showGift(5, "x", nullptr), -3);  // the flag holds, counted from the jump
    run(31);
    EXPECT_EQ(ads->showGift(5, "x", nullptr), -1);  // the spacing, counted from here
    run(5.1f);
    EXPECT_EQ(ads->showGift(5, "x", nullptr), 0);
}

}  // namespace
