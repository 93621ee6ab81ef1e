/*
 * Runs the two AdMob adapters against the simulated network and compares both ends of each
 * request: the unit ids that reach the native module and the states that the caller's callback
 * hears. Each test builds a scene, writes floor lists into the helper's config where it needs
 * them, and only then calls begin(), which wakes and initialises the adapter. Requests pass from
 * the adapter through LoadLog to the module; answers come back while run() advances the clock and
 * drains the deferred queue. Nothing happens in real time, so the run() lengths decide which event
 * has already arrived when a check is made.
 */
#include <gtest/gtest.h>

#include "sdk/ads/ads_admob_my.h"
#include "sdk/plugin/ads_admob_my_bridge.h"
#include "tests/sdk/ads/adapters/adnet_scene.h"

using namespace adnettest;
using mygame::plugin::Android::AdsAdmobMyBridge;
using mygame::plugin::Android::AdsAdmobMyIF;
using mygame::plugin::Android::AdsAdmobMyLowBridge;
using mygame::sdk::AdsAdmobMy;
using mygame::sdk::AdsAdmobMyLow;
using S = AD_State;
using States = std::vector<AD_State>;
using J = nlohmann::json;

namespace {

// Forwards to the bridge's module and keeps the unit ids loaded, in order.
class LoadLog : public AdsAdmobMyIF {
public:
    explicit LoadLog(std::unique_ptr<AdsAdmobMyIF> inner) : inner_(std::move(inner)) {}
    // One list serves all three formats, so the order across formats is kept; the "banner ", "full
    // " or "gift " prefix tells them apart. An entry is added before the call is forwarded, so a
    // load that fails or never answers is logged too.
    std::vector<std::string> loads;
    void Initialize() override { inner_->Initialize(); }
    void setBannerPos(int pos, float dx) override { inner_->setBannerPos(pos, dx); }
    void showBanner(const std::string& id, int pos, int orien, bool iPad, float dx) override {
        loads.push_back("banner " + id);
        inner_->showBanner(id, pos, orien, iPad, dx);
    }
    void hideBanner() override { inner_->hideBanner(); }
    void clearCurrFull() override { inner_->clearCurrFull(); }
    void loadFull(const std::string& id) override {
        loads.push_back("full " + id);
        inner_->loadFull(id);
    }
    bool showFull() override { return inner_->showFull(); }
    void clearCurrGift() override { inner_->clearCurrGift(); }
    void loadGift(const std::string& id) override {
        loads.push_back("gift " + id);
        inner_->loadGift(id);
    }
    bool showGift() override { return inner_->showGift(); }
    bool isFullReady() override { return inner_->isFullReady(); }
    bool isGiftReady() override { return inner_->isGiftReady(); }

private:
    std::unique_ptr<AdsAdmobMyIF> inner_;
};

// Adapter and Bridge have to be a matching pair, as in the two aliases below. The three pointers
// are borrowed: the world owns the bridge and the adapter, and the bridge owns the log.
template <class Adapter, class Bridge>
struct AdmobScene : AdnetScene {
    explicit AdmobScene(const J& profile, int type) : AdnetScene(profile) {
        bridge = world->createObject("bridge")->addComponent<Bridge>();
        // The module is taken out of the bridge, wrapped and put back before the adapter exists,
        // so no load can bypass the log. The raw pointer is taken before the move, because
        // `logged` is empty afterwards.
        auto logged = std::make_unique<LoadLog>(std::move(bridge->adsAdmobIF));
        log = logged.get();
        bridge->adsAdmobIF = std::move(logged);
        ads = add<Adapter>([&](Adapter& a) {
            a.adsType = type;
            a.android_full_id = "ca-app-pub-own/full";
            a.android_gift_id = "ca-app-pub-own/gift";
            a.android_bn_id = "ca-app-pub-own/banner";
            a.android_splash_id = "ca-app-pub-own/splash";
        });
    }
    // The adapter starts with the next frame, like in a scene.
    void begin() {
        world->frame(1.f / 60);
        ads->InitAds();
    }
    Bridge* bridge;
    LoadLog* log;
    Adapter* ads;
};

using MyScene = AdmobScene<AdsAdmobMy, AdsAdmobMyBridge>;
using LowScene = AdmobScene<AdsAdmobMyLow, AdsAdmobMyLowBridge>;

}  // namespace

TEST(AdsAdmobMy, FloorWalkSkipsIdsThatAreNotAdMobs) {
    // A fill rate of 0 makes each load fail, so the walk has to run to its end.
    MyScene s(J{{"fillRate", 0}}, 0);
    s.helper->currConfig->stepFloorECPMFull = "ca-app-pub-9/high;pub-xyz/mid;ca-app-pub-9/low";
    s.begin();
    ASSERT_EQ(s.ads->listFloorFull.size(), 3u);
    Calls load;
    s.ads->loadFull(false, load.cb());
    s.run(2000);
    // "pub-xyz/mid" lacks the "ca-app-pub" prefix and never reaches the module. The adapter's own
    // unit comes last, after the configured floors, and the caller hears one failure for the whole
    // walk, not one per floor.
    EXPECT_EQ(s.log->loads, (std::vector<std::string>{"full ca-app-pub-9/high", "full ca-app-pub-9/low", "full ca-app-pub-own/full"}));
    EXPECT_EQ(load.take(), States{S::AD_LOAD_FAIL});
}

TEST(AdsAdmobMy, TheFirstFloorThatFillsAnswersAndIsShown) {
    // Only the high floor is set never to fill. quickProfile() gives each load 100 ms, so the
    // failed and the filled load together need about 200 of the 400 ms run below.
    MyScene s(J{{"headless", true}, {"interstitialSeconds", 2}, {"fillByUnit", {{"ca-app-pub-9/high", 0}}}}, 0);
    s.helper->currConfig->stepFloorECPMFull = "ca-app-pub-9/high;ca-app-pub-9/low";
    s.begin();
    std::vector<mygame::sdk::AdmobPaid> paid;
    mygame::sdk::AdapterReports::logEventAdsPaidAdmob = [&](const mygame::sdk::AdmobPaid& p) { paid.push_back(p); };
    Calls load, show;
    s.ads->loadFull(false, load.cb());
    s.run(400);
    EXPECT_EQ(load.take(), States{S::AD_LOAD_OK});
    EXPECT_EQ(s.log->loads, (std::vector<std::string>{"full ca-app-pub-9/high", "full ca-app-pub-9/low"}));
    // Index 1 is the low floor, the one that filled; the adapter's own unit was not requested at
    // all.
    EXPECT_TRUE(s.ads->listFloorFull[1].isLoaded);
    ASSERT_TRUE(s.ads->showFull(false, show.cb()));
    s.run(3000);
    EXPECT_EQ(show.take(), (States{S::AD_SHOW, S::AD_CLOSE}));
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].typeAds, 1);
    // Revenue is reported under the floor that was shown, not under the adapter's own interstitial
    // id.
    EXPECT_EQ(paid[0].adunitId, "ca-app-pub-9/low");
    EXPECT_EQ(paid[0].currencyCode, "USD");
    EXPECT_GT(paid[0].valueMicros, 0);
}

// The rewarded ad walks its own floor list as the interstitial walks its: the first floor that
// fills answers, and a list that never fills ends with the adapter's own id and a failure.
TEST(AdsAdmobMy, TheRewardedFloorWalkIsTheInterstitials) {
    struct Case {
        J profile;
        std::vector<std::string> loads;
        States answer;
        // Also the value expected of the adapter's overall isGiftLoaded flag.
        bool lowFloorLoaded;
    };
    const std::vector<Case> cases = {
        {J{{"fillByUnit", {{"ca-app-pub-9/g-high", 0}}}},
         {"gift ca-app-pub-9/g-high", "gift ca-app-pub-9/g-low"},
         States{S::AD_LOAD_OK},
         true},
        {J{{"fillRate", 0}},
         {"gift ca-app-pub-9/g-high", "gift ca-app-pub-9/g-low", "gift ca-app-pub-own/gift"},
         States{S::AD_LOAD_FAIL},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile.dump());
        MyScene s(c.profile, 0);
        s.helper->currConfig->stepFloorECPMGift = "ca-app-pub-9/g-high;pub-xyz/mid;ca-app-pub-9/g-low";
        s.begin();
        ASSERT_EQ(s.ads->listFloorGift.size(), 3u);
        Calls load;
        s.ads->loadGift(load.cb());
        s.run(2000);
        EXPECT_EQ(s.log->loads, c.loads);
        EXPECT_EQ(load.take(), c.answer);
        EXPECT_EQ(s.ads->listFloorGift[1].isLoaded, c.lowFloorLoaded);
        EXPECT_EQ(s.ads->isGiftLoaded, c.lowFloorLoaded);
        // The rewarded walk must leave the interstitial's flag and floor index untouched, as both
        // walks live in the same adapter.
        EXPECT_FALSE(s.ads->isFullLoaded);
        EXPECT_EQ(s.ads->idxFloorFull, 0);
    }
}

TEST(AdsAdmobMy, RewardedGrantsOnlyOnTheRewardEvent) {
    struct Case {
        bool watchToEnd;
        States expected;
    };
    for (const Case& c : {Case{true, {S::AD_SHOW, S::AD_REWARD_OK, S::AD_CLOSE}},
                          Case{false, {S::AD_SHOW, S::AD_REWARD_FAIL, S::AD_CLOSE}}}) {
        MyScene s(J{{"rewardedSeconds", 5}, {"rewardedCloseDelaySeconds", 1}}, 0);
        s.begin();
        Calls load, show;
        s.ads->loadGift(load.cb());
        s.run(200);
        ASSERT_EQ(load.take(), States{S::AD_LOAD_OK});
        ASSERT_TRUE(s.ads->showGift(show.cb()));
        // 1.5 s is past the 1 s close delay, so the ad can be closed, but short of the 5 s needed
        // for the reward. The click that follows is made in both cases and must not earn anything.
        s.run(1500);
        ASSERT_TRUE(s.network.clickAd());
        // Watching on gives 1.5 + 5 = 6.5 s, past the 5 s countdown; the other case closes at
        // about 1.6 s. In both, the reward result comes before AD_CLOSE.
        s.run(c.watchToEnd ? 5000 : 100);
        ASSERT_TRUE(s.network.clickClose());
        s.run(100);
        EXPECT_EQ(show.take(), c.expected);
    }
}

TEST(AdsAdmobMy, ANotLoadedShowAnswersFalseWithoutEvents) {
    MyScene s(J::object(), 0);
    s.begin();
    Calls show;
    EXPECT_FALSE(s.ads->showFull(false, show.cb()));
    EXPECT_FALSE(s.ads->showGift(show.cb()));
    EXPECT_FALSE(s.bridge->adsAdmobIF->showFull());  // the module's own answer, unchanged
    // Gives any event left in the deferred queue time to arrive, so the empty list below really
    // means that a refused show reports nothing.
    s.run(500);
    EXPECT_TRUE(show.states.empty());
}

TEST(AdsAdmobMy, BannerWalksTheFloorsAndShowsALoadedFloorDirectly) {
    MyScene s(J{{"fillByUnit", {{"ca-app-pub-9/bn-high", 0}}}}, 0);
    s.helper->currConfig->stepFloorECPMBanner = "ca-app-pub-9/bn-high";
    s.begin();
    Calls bn;
    // False means that nothing was ready to show; the call has started the floor walk instead, and
    // isProcessShowBN marks it as running.
    EXPECT_FALSE(s.ads->showBanner(0, 0, -1, bn.cb(), 0));
    EXPECT_TRUE(s.ads->isProcessShowBN);
    EXPECT_FALSE(s.ads->showBanner(0, 1, -1, bn.cb(), 0));  // only moves it
    s.run(400);
    EXPECT_EQ(bn.take(), States{S::AD_LOAD_OK});
    // Two showBanner() calls led to a single walk: each unit was requested once and one AD_LOAD_OK
    // was heard. The banner then stands at the position of the second call, not at the top.
    EXPECT_EQ(s.log->loads, (std::vector<std::string>{"banner ca-app-pub-9/bn-high", "banner ca-app-pub-own/banner"}));
    auto banners = s.network.banners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_TRUE(banners[0].visible);
    EXPECT_FALSE(banners[0].top);
    s.ads->hideBanner(0);
    EXPECT_FALSE(s.network.banners()[0].visible);
    // Hiding keeps the loaded banner, so this call can answer true at once; its AD_SHOW is read
    // after one more 20 ms frame.
    EXPECT_TRUE(s.ads->showBanner(0, 0, -1, bn.cb(), 0));
    s.run(20);
    EXPECT_EQ(bn.take(), States{S::AD_SHOW});
}

TEST(AdsAdmobMy, TabletTest) {
    const struct {
        int w, h;
        bool tablet;
    } cases[] = {{1080, 1920, false}, {1536, 2048, true}, {2048, 1536, true}, {0, 100, false}, {1000, 1650, false}, {1000, 1649, true}};
    for (auto& c : cases) EXPECT_EQ(AdsAdmobMy::isTablet(c.w, c.h), c.tablet) << c.w << "x" << c.h;
}

TEST(AdsAdmobMyLow, UsesItsOwnBridgeAndItsOwnUnit) {
    LowScene s(J::object(), 10);
    s.helper->currConfig->stepFloorECPMFull = "ca-app-pub-9/high";
    s.begin();
    // This adapter ignores the configured floors: its list stays empty and, as the log shows
    // below, only its own unit is requested.
    EXPECT_TRUE(s.ads->listFloorFull.empty());
    EXPECT_EQ(s.ads->getname(), "adsmobMyLow");
    // Each bridge class has its own events. A subscription to the other bridge would let one
    // adapter react to the other's loads.
    EXPECT_EQ(AdsAdmobMyLowBridge::onInterstitialLoaded.subscriberCount(), 1u);
    EXPECT_EQ(AdsAdmobMyBridge::onInterstitialLoaded.subscriberCount(), 0u);
    Calls load;
    s.ads->loadFull(false, load.cb());
    s.run(200);
    EXPECT_EQ(load.take(), States{S::AD_LOAD_OK});
    EXPECT_EQ(s.log->loads, std::vector<std::string>{"full ca-app-pub-own/full"});
}

TEST(AdsAdmobMyLow, AUnitThatIsNotAnAdMobOneFailsInsteadOfHanging) {
    LowScene s(J::object(), 10);
    s.begin();
    // Replaced after begin(), so initialisation cannot overwrite it. The module is never asked for
    // such an id, so no answer could come from there; the adapter has to report the failure
    // itself.
    s.ads->fullId = "max-unit";
    Calls load;
    s.ads->loadFull(false, load.cb());
    s.run(1500);
    EXPECT_TRUE(s.log->loads.empty());
    EXPECT_EQ(load.take(), States{S::AD_LOAD_FAIL});
}

// The module is asked whether it still holds the ad: one that expired after loading is not
// reported ready, and a request loads anew instead of answering AD_LOAD_OK for it.
TEST(AdsAdmobMy, AnAdThatExpiredIsNotReadyAndIsLoadedAgain) {
    MyScene s(J{{"faults", {{"expireBeforeShow", 1}}}}, 0);
    s.begin();
    Calls load;
    s.ads->loadFull(false, load.cb());
    s.ads->loadGift(load.cb());
    s.run(300);
    EXPECT_EQ(load.take(), (States{S::AD_LOAD_OK, S::AD_LOAD_OK}));
    EXPECT_EQ(s.ads->getFullLoaded(false), 1);
    s.run(5000);  // expired
    EXPECT_EQ(s.ads->getFullLoaded(false), 0);
    EXPECT_FALSE(s.ads->getGiftLoaded());
    s.log->loads.clear();
    s.ads->loadFull(false, load.cb());
    // Checked before any time passes: loadFull() reaches the module within the call. The log was
    // cleared above, so this entry can only be the new request.
    EXPECT_EQ(s.log->loads, std::vector<std::string>{"full ca-app-pub-own/full"});
    s.run(300);
    EXPECT_EQ(load.take(), States{S::AD_LOAD_OK});
}

// A module that never answers a load does not hold the request past the load time-out (15 s);
// a load request made while one is in flight hears the same result.
TEST(AdsAdmobMy, ALoadThatNeverAnswersTimesOutAndEveryWaitingCallerHearsIt) {
    MyScene s(J{{"faults", {{"loadNoAnswer", 1}}}}, 0);
    s.begin();
    Calls first, second;
    s.ads->loadFull(false, first.cb());
    s.ads->loadFull(false, second.cb());
    s.ads->loadFull(false, nullptr);  // a side load leaves the waiting callers as they are
    // 14.9 s is just short of the 15 s limit, and the 200 ms below carry the clock to 15.1 s.
    s.run(14900);
    EXPECT_TRUE(first.states.empty());
    EXPECT_TRUE(s.ads->isFullLoading);
    s.run(200);
    EXPECT_EQ(first.take(), States{S::AD_LOAD_FAIL});
    EXPECT_EQ(second.take(), States{S::AD_LOAD_FAIL});
    // The flag has to drop with the time-out, or later requests would go on joining a load that is
    // already given up.
    EXPECT_FALSE(s.ads->isFullLoading);
}
