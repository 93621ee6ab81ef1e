/*
 * Tests the simulated ad network from the settings profile up to the two interfaces the game
 * calls, the MAX one and the AdMob one reached through Java-style calls by name. A test requests
 * or shows an ad, advances the scheduler's clock, and compares the ordered list of events that a
 * recorder collected. On the simulated clock events arrive on the network's own thread, so the
 * recorders guard their lists with a mutex; on the stepped clock they arrive on the caller's.
 * Latency is pinned to 100 ms in most of these tests, which lets them name the millisecond at
 * which an answer is due.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/ads/test_admob_module.h"
#include "platform/desktop/ads/test_max_sdk.h"

using namespace platform::desktop;
using namespace mygame::sdk;
using mygame::plugin::Android::JavaArgs;
using mygame::plugin::Android::JavaProxy;
using mygame::plugin::Android::JavaValue;

namespace {

// Every MAX event as "kind unit [network]", with the thread it came on.
class Recorder : public MaxSdkListener {
public:
    // Hands over the lines and leaves the list empty, so each call returns just the events since
    // the previous one.
    std::vector<std::string> take() {
        std::lock_guard lock(mutex_);
        return std::exchange(lines_, {});
    }
    // Also true when no event has arrived, so it says something only after events were seen.
    bool allOffMainThread() {
        std::lock_guard lock(mutex_);
        return offMain_;
    }
    // The thread that constructs the recorder counts as the main one, so it must be built on the
    // thread that drives the test.
    std::thread::id main = std::this_thread::get_id();

    void onSdkInitialized(const MaxSdkConfiguration& c) override { add("init " + c.countryCode); }
    // The one line that carries the network name, which lets a test check which network filled the
    // request.
    void onInterstitialLoaded(const std::string& u, const MaxAdInfo& i) override { add("inter.loaded " + u + " " + i.networkName); }
    void onInterstitialLoadFailed(const std::string& u, const MaxErrorInfo&) override { add("inter.loadFailed " + u); }
    void onInterstitialDisplayed(const std::string& u, const MaxAdInfo&) override { add("inter.displayed " + u); }
    void onInterstitialDisplayFailed(const std::string& u, const MaxErrorInfo&, const MaxAdInfo&) override { add("inter.displayFailed " + u); }
    void onInterstitialHidden(const std::string& u, const MaxAdInfo&) override { add("inter.hidden " + u); }
    void onInterstitialRevenuePaid(const std::string& u, const MaxAdInfo& i) override {
        add("inter.paid " + u);
        // Checked inside the callback, so the range is tested for each paid interstitial in any
        // test using this recorder.
        EXPECT_GE(i.revenue, 0.002);
        EXPECT_LE(i.revenue, 0.02);
    }
    void onRewardedLoaded(const std::string& u, const MaxAdInfo&) override { add("rw.loaded " + u); }
    void onRewardedDisplayed(const std::string& u, const MaxAdInfo&) override { add("rw.displayed " + u); }
    void onRewardedDisplayFailed(const std::string& u, const MaxErrorInfo&, const MaxAdInfo&) override { add("rw.displayFailed " + u); }
    void onRewardedHidden(const std::string& u, const MaxAdInfo&) override { add("rw.hidden " + u); }
    void onRewardedClicked(const std::string& u, const MaxAdInfo&) override { add("rw.clicked " + u); }
    void onRewardedRevenuePaid(const std::string& u, const MaxAdInfo&) override { add("rw.paid " + u); }
    void onRewardedReceivedReward(const std::string& u, const MaxAdInfo&) override { add("rw.reward " + u); }
    void onBannerLoaded(const std::string& u, const MaxAdInfo&) override { add("bn.loaded " + u); }

private:
    void add(std::string line) {
        std::lock_guard lock(mutex_);
        // One event on the main thread clears the flag for good; taking the lines does not reset
        // it.
        if (std::this_thread::get_id() == main) offMain_ = false;
        lines_.push_back(std::move(line));
    }
    std::mutex mutex_;
    std::vector<std::string> lines_;
    bool offMain_ = true;
};

AdProfile profileWith(nlohmann::json j) {
    // Replaces any latency the caller passed, so a load is answered exactly 100 ms after its
    // request.
    j["latencyMs"] = {100, 100};
    return AdProfile::fromJson(j);
}

struct MaxFixture {
    // Members are built in the order they are declared: the network, the SDK that refers to it,
    // then the recorder. Keep that order, since destruction runs the other way and the SDK must go
    // before its network.
    explicit MaxFixture(nlohmann::json j) : network(profileWith(std::move(j)), AdScheduler::Clock::Simulated), max(network) {
        max.addListener(&rec);
    }
    // Unregisters while the recorder still exists; members are destroyed only after this body, so
    // no event can reach a dead listener.
    ~MaxFixture() { max.removeListener(&rec); }
    void advance(int64_t ms) { network.scheduler().advance(ms); }
    TestAdNetwork network;
    TestMaxSdk max;
    Recorder rec;
};

using Lines = std::vector<std::string>;
using J = nlohmann::json;

}  // namespace

TEST(AdProfile, ReadsFieldsAndNamesTheBadOne) {
    AdProfile p = AdProfile::fromJson(nlohmann::json::parse(
        R"({"seed": 9, "fillRate": 0.5, "fillByUnit": {"u1": 0}, "faults": {"showFailure": 1}, "networks": [{"name": "Pangle"}]})"));
    EXPECT_EQ(p.seed, 9u);
    // The entry for u1 wins over the general rate, even at 0; u2 has no entry and falls back to
    // 0.5.
    EXPECT_DOUBLE_EQ(p.fillFor("u1"), 0);
    EXPECT_DOUBLE_EQ(p.fillFor("u2"), 0.5);
    EXPECT_DOUBLE_EQ(p.faults.showFailure, 1);
    ASSERT_EQ(p.networks.size(), 1u);
    EXPECT_EQ(p.networks[0].name, "Pangle");

    // Each text breaks one rule: a rate above 1, a range whose minimum exceeds its maximum, an
    // unknown fault name and an empty network list. The second string is the quoted field that the
    // error must name, with its parent for a nested one.
    const char* bad[][2] = {{R"({"fillRate": 2})", "\"fillRate\""},
                            {R"({"latencyMs": [5, 1]})", "\"latencyMs\""},
                            {R"({"faults": {"slowShow": 1}})", "\"faults.slowShow\""},
                            {R"({"networks": []})", "\"networks\""}};
    for (auto& [text, field] : bad) {
        try {
            AdProfile::fromJson(nlohmann::json::parse(text));
            // Reached only when the bad text was accepted without an exception.
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        }
    }
    std::string why;
    AdProfile out;
    // Unlike fromJson, which throws, load reports a failure through its result and the message.
    EXPECT_FALSE(AdProfile::load("/nonexistent/adnet.json", out, &why));
    EXPECT_NE(why.find("/nonexistent/adnet.json"), std::string::npos);
}

TEST(TestNetwork, InitialisesOnlyWithAKeyAndAnswersOnItsOwnThread) {
    MaxFixture f(J{{"countryCode", "VN"}});
    // Without a key the call is silently ignored: no event comes, not even a failure.
    f.max.initializeSdk();
    f.advance(1000);
    EXPECT_TRUE(f.rec.take().empty());
    f.max.setSdkKey("test-key");
    f.max.initializeSdk();
    f.advance(1000);
    EXPECT_EQ(f.rec.take(), Lines{"init VN"});
    EXPECT_TRUE(f.max.isInitialized());
    EXPECT_TRUE(f.rec.allOffMainThread());
}

TEST(TestNetwork, FillsAfterTheLatencyOrFailsWithNoFill) {
    // A single network makes the name in the loaded event predictable, and a fill rate of 0 makes
    // the second unit fail for certain.
    MaxFixture f(J{{"networks", {{{"name", "Unity Ads"}}}}, {"fillByUnit", {{"empty", 0}}}});
    f.max.loadInterstitial("inter1");
    f.max.loadInterstitial("empty");
    // One millisecond short of the latency nothing may have happened; the next step brings both
    // answers, in the order of the requests.
    f.advance(99);
    EXPECT_TRUE(f.rec.take().empty());
    EXPECT_FALSE(f.max.isInterstitialReady("inter1"));
    f.advance(1);
    EXPECT_EQ(f.rec.take(), (Lines{"inter.loaded inter1 Unity Ads", "inter.loadFailed empty"}));
    EXPECT_TRUE(f.max.isInterstitialReady("inter1"));
    EXPECT_FALSE(f.max.isInterstitialReady("empty"));
}

TEST(TestNetwork, HeadlessInterstitialClosesItselfAfterItsDuration) {
    MaxFixture f(J{{"headless", true}, {"interstitialSeconds", 5}});
    f.max.loadInterstitial("i");
    f.advance(100);
    f.rec.take();
    f.max.showInterstitial("i");
    // The ad is used up by the call itself, before the clock moves and the displayed event
    // arrives.
    EXPECT_FALSE(f.max.isInterstitialReady("i"));  // shown once
    f.advance(200);
    EXPECT_EQ(f.rec.take(), (Lines{"inter.displayed i", "inter.paid i"}));
    CreativeView v = f.network.creative();
    EXPECT_TRUE(v.showing);
    // At most 0.2 of the 5 seconds can have gone, so anything at or below 4.5 means the countdown
    // started wrong.
    EXPECT_GT(v.secondsLeft, 4.5);
    f.advance(5000);
    EXPECT_EQ(f.rec.take(), Lines{"inter.hidden i"});
    EXPECT_FALSE(f.network.creative().showing);
    // A show with nothing loaded answers a display failure.
    f.max.showInterstitial("i");
    f.advance(10);
    EXPECT_EQ(f.rec.take(), Lines{"inter.displayFailed i"});
}

TEST(TestNetwork, WindowedCreativeWaitsForTheCloseButton) {
    MaxFixture f(J{{"rewardedSeconds", 10}, {"rewardedCloseDelaySeconds", 3}});
    f.max.loadRewardedAd("r");
    f.advance(100);
    f.max.showRewardedAd("r");
    f.advance(1000);
    EXPECT_FALSE(f.network.creative().closeVisible);
    // One second in, with a close delay of three: closing is refused while a click on the ad
    // itself is accepted.
    EXPECT_FALSE(f.network.clickClose());
    EXPECT_TRUE(f.network.clickAd());
    f.advance(20000);  // runs to the end: the reward, then it stays until closed
    CreativeView v = f.network.creative();
    EXPECT_TRUE(v.showing);
    EXPECT_TRUE(v.rewardEarned);
    EXPECT_EQ(v.secondsLeft, 0);
    EXPECT_TRUE(v.closeVisible);
    EXPECT_TRUE(f.network.clickClose());
    f.advance(10);
    // The click comes before the reward because it was made in the first second, while the reward
    // waits for the end of the ad.
    EXPECT_EQ(f.rec.take(), (Lines{"rw.loaded r", "rw.displayed r", "rw.paid r", "rw.clicked r", "rw.reward r", "rw.hidden r"}));
}

TEST(TestNetwork, ClosingARewardedAdEarlyForfeitsTheReward) {
    MaxFixture f(J{{"rewardedSeconds", 10}, {"rewardedCloseDelaySeconds", 1}});
    f.max.loadRewardedAd("r");
    f.advance(100);
    f.max.showRewardedAd("r");
    // Four seconds of ten: past the close delay of one, but before the reward is due.
    f.advance(4000);
    EXPECT_TRUE(f.network.clickClose());
    // Runs far beyond the ad's full length to show that no reward turns up late.
    f.advance(20000);
    EXPECT_EQ(f.rec.take(), (Lines{"rw.loaded r", "rw.displayed r", "rw.paid r", "rw.hidden r"}));
}

TEST(TestNetwork, FaultSwitches) {
    struct Case {
        const char* fault;
        // The events expected after the show, in order; those of the load are taken out
        // beforehand.
        Lines afterShow;
    };
    const Case cases[] = {
        {"none", {"rw.displayed r", "rw.paid r", "rw.reward r", "rw.hidden r"}},
        {"missingHidden", {"rw.displayed r", "rw.paid r", "rw.reward r"}},
        {"rewardAfterHidden", {"rw.displayed r", "rw.paid r", "rw.hidden r", "rw.reward r"}},
        {"duplicateEvents", {"rw.displayed r", "rw.displayed r", "rw.paid r", "rw.paid r", "rw.reward r", "rw.reward r",
                             "rw.hidden r", "rw.hidden r"}},
        {"showFailure", {"rw.displayFailed r"}},
    };
    for (const Case& c : cases) {
        nlohmann::json j{{"headless", true}, {"rewardedSeconds", 2}};
        // A rate of 1 makes the fault certain, so the result does not depend on the seed. The
        // "none" row leaves the faults out and gives the normal order to compare with.
        if (std::string(c.fault) != "none") j["faults"][c.fault] = 1.0;
        MaxFixture f(j);
        f.max.loadRewardedAd("r");
        f.advance(100);
        // Drops the load events, so the table lists just what follows the show.
        f.rec.take();
        f.max.showRewardedAd("r");
        f.advance(5000);
        EXPECT_EQ(f.rec.take(), c.afterShow) << c.fault;
        // Holds for missingHidden too: that fault swallows the event, yet the creative does leave
        // the screen.
        EXPECT_FALSE(f.network.creative().showing) << c.fault;
    }
    // Tested apart from the table because this fault strikes at the load, so there is no show to
    // follow.
    MaxFixture f(J{{"faults", {{"loadFailure", 1.0}}}});
    f.max.loadInterstitial("i");
    f.advance(100);
    EXPECT_EQ(f.rec.take(), Lines{"inter.loadFailed i"});
}

namespace {

// Forty rewarded loads and shows, with faults, on `clock`; every event in order. `onCaller`
// tells whether any event came on the calling thread.
Lines rewardedRun(uint64_t seed, AdScheduler::Clock clock, bool* onCaller = nullptr) {
    // Half the loads fail, latency varies and two faults strike at random, so the order of events
    // depends heavily on the seed. That is what makes comparing two runs meaningful.
    nlohmann::json j{{"seed", seed}, {"headless", true}, {"fillRate", 0.5}, {"latencyMs", {50, 3000}},
                     {"faults", {{"duplicateEvents", 0.3}, {"missingHidden", 0.3}}}};
    TestAdNetwork network(AdProfile::fromJson(j), clock);
    TestMaxSdk max(network);
    Recorder rec;
    max.addListener(&rec);
    for (int i = 0; i < 40; ++i) {
        max.loadRewardedAd("r");
        // -1 means nothing is queued. Otherwise the next task is not in the past and lies no
        // further ahead than the longest latency of 3000 ms.
        const int64_t due = network.scheduler().nextDueMs();
        EXPECT_TRUE(due == -1 || (due >= network.nowMs() && due <= network.nowMs() + 3000)) << due;
        // Falls inside the latency range of 50 to 3000 ms, so some shows come before their ad has
        // loaded and the refusal path is exercised as well.
        network.scheduler().advance(1500);
        max.showRewardedAd("r");
        // Long enough for a headless ad to run and close itself before the next round.
        network.scheduler().advance(20000);
    }
    max.removeListener(&rec);
    if (onCaller) *onCaller = !rec.allOffMainThread();
    return rec.take();
}

}  // namespace

TEST(TestNetwork, SameSeedSameRun) {
    Lines a = rewardedRun(5, AdScheduler::Clock::Simulated);
    EXPECT_EQ(a, rewardedRun(5, AdScheduler::Clock::Simulated));
    // A different seed must change the run; otherwise the equality above would also hold for a
    // network that ignores its seed.
    EXPECT_NE(a, rewardedRun(6, AdScheduler::Clock::Simulated));
}

TEST(TestNetwork, ASteppedClockRunsTheSameEventsOnTheCallersThread) {
    // Both flags start at the opposite of what is expected, so a run that failed to set them would
    // be noticed.
    bool simulatedOnCaller = true, steppedOnCaller = false;
    const Lines simulated = rewardedRun(5, AdScheduler::Clock::Simulated, &simulatedOnCaller);
    EXPECT_EQ(rewardedRun(5, AdScheduler::Clock::Stepped, &steppedOnCaller), simulated);
    EXPECT_FALSE(simulatedOnCaller);
    EXPECT_TRUE(steppedOnCaller);
}

TEST(TestNetwork, BannerPlaceholders) {
    MaxFixture f(J{{"screenWidth", 1080}, {"screenHeight", 1920}, {"density", 3.0}});
    f.max.createBanner("b", MaxBannerPosition::TopCenter);
    f.max.setBannerExtraParameter("b", "adaptive_banner", "true");
    f.advance(100);
    EXPECT_EQ(f.rec.take(), Lines{"bn.loaded b"});
    // A banner loads while hidden; it becomes visible only through showBanner.
    EXPECT_FALSE(f.network.banners().at(0).visible);
    f.max.showBanner("b");
    engine::Rect top = f.max.getBannerLayout("b");
    EXPECT_EQ(top.y, 0);
    EXPECT_EQ(top.width, 1080);
    // 1080 pixels at density 3 are 360 points; 15% of that is 54 points, or 162 pixels.
    EXPECT_EQ(top.height, 54 * 3);  // 15% of 360 points
    f.max.setBannerExtraParameter("b", "adaptive_banner", "false");
    f.max.setBannerWidth("b", 960);
    f.max.updateBannerPosition("b", MaxBannerPosition::BottomCenter);
    engine::Rect bottom = f.max.getBannerLayout("b");
    // Without the adaptive size the height is 50 points, or 150 pixels. The 960 pixel width is
    // centred, leaving (1080 - 960) / 2 = 60 on the left, and the top edge is 1920 - 150 = 1770.
    EXPECT_EQ(bottom, (engine::Rect{60, 1920 - 150, 960, 150}));
    BannerView v = f.network.banners().at(0);
    EXPECT_TRUE(v.visible && v.loaded && !v.top);
    f.max.destroyBanner("b");
    EXPECT_TRUE(f.network.banners().empty());
}

namespace {

// The game side of IFAdsAdmobMy: records each call as "method arg;arg".
class ProxyRecorder : public JavaProxy {
public:
    // The proxy is registered under the interface name that the module itself defines, so the two
    // cannot drift apart.
    ProxyRecorder() : JavaProxy(TestAdmobModule::kCallbackInterface) {}
    bool invoke(const std::string& method, const JavaArgs& args) override {
        std::string line = method;
        for (const JavaValue& a : args) {
            // Each argument adds a space and then its text. A type not handled below, such as a
            // bool, leaves the space alone.
            line += " ";
            if (auto* s = std::get_if<std::string>(&a)) line += *s;
            if (auto* i = std::get_if<int>(&a)) line += std::to_string(*i);
            // A 64-bit value is recorded only as "L", so tests check that it was passed with that
            // type but not its amount.
            if (std::holds_alternative<int64_t>(a)) line += "L";
        }
        // Calls can arrive on the network's thread while the test takes the lines.
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
        return true;
    }
    Lines take() {
        std::lock_guard lock(mutex_);
        return std::exchange(lines_, {});
    }

private:
    std::mutex mutex_;
    Lines lines_;
};

}  // namespace

TEST(TestAdmobModule, CalledByNameAnswersByName) {
    TestAdNetwork network(profileWith({{"headless", true}, {"interstitialSeconds", 1}, {"fillByUnit", {{"ca-app-pub-bad", 0}}}}),
                          AdScheduler::Clock::Simulated);
    DesktopJavaRuntime runtime(network);
    ProxyRecorder proxy;
    // An unknown class name gives null, and so does the right class without the activity as first
    // argument; both are checked before the working call.
    EXPECT_EQ(runtime.newObject("mygame.plugin.Other", {runtime.currentActivity(), &proxy}), nullptr);
    EXPECT_EQ(runtime.newObject(TestAdmobModule::kClassName, {&proxy}), nullptr);
    auto module = runtime.newObject(TestAdmobModule::kClassName, {runtime.currentActivity(), &proxy});
    ASSERT_NE(module, nullptr);
    module->call("Initialize", {});

    EXPECT_EQ(module->call("showFull", {}), JavaValue(false));  // nothing loaded: false, and no event
    module->call("loadFull", {std::string("ca-app-pub-bad")});
    network.scheduler().advance(100);
    // The failure carries its reason as a string argument, which the recorder appends to the
    // method name.
    EXPECT_EQ(proxy.take(), Lines{"onFullLoadFail No Fill"});
    module->call("loadFull", {std::string("ca-app-pub-1")});
    network.scheduler().advance(100);
    // True says that a loaded ad was there to show; the events follow as the clock moves.
    EXPECT_EQ(module->call("showFull", {}), JavaValue(true));
    network.scheduler().advance(2000);
    // Callbacks are matched by name, so the spelling here must stay exactly as the module sends
    // it.
    EXPECT_EQ(proxy.take(), (Lines{"onFullLoaded", "onFullShowed", "onFullImpresstion", "onFullPaidEvent 3 USD L", "onFullDismissed"}));

    module->call("showBanner", {std::string("ca-app-pub-b"), 1, 0, false, 0.f});
    network.scheduler().advance(100);
    EXPECT_EQ(proxy.take(), (Lines{"onBannerLoaded", "onBannerImpression", "onBannerPaidEvent 3 USD L"}));
    ASSERT_EQ(network.banners().size(), 1u);
    EXPECT_TRUE(network.banners()[0].visible);
    module->call("hideBanner", {});
    // Hiding keeps the banner in the network's list; only its visible flag changes.
    EXPECT_FALSE(network.banners()[0].visible);
    // Releasing the module also removes the banner it had created.
    module.reset();
    EXPECT_TRUE(network.banners().empty());
}

// On the simulated clock nothing runs between steps, not even a task due when it is scheduled:
// what the network's thread does falls between the same two frames whatever the threads' timing.
TEST(AdScheduler, OnTheSimulatedClockTasksRunOnlyWhileItIsStepped) {
    AdScheduler scheduler(AdScheduler::Clock::Simulated);
    // Atomic because the tasks run on the scheduler's thread while the test reads the count on its
    // own.
    std::atomic<int> ran{0};
    scheduler.after(0, [&] { ++ran; });
    scheduler.after(30, [&] { ++ran; });
    // Real time passes here to give the scheduler's thread a chance to run the task that is
    // already due; it must not take it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ran, 0);
    // A step of zero still runs what is due now, but not the task set for 30 ms.
    scheduler.advance(0);
    EXPECT_EQ(ran, 1);
    // At 29 ms the second task is one short of due; the next single millisecond reaches it
    // exactly.
    scheduler.advance(29);
    EXPECT_EQ(ran, 1);
    scheduler.advance(1);
    EXPECT_EQ(ran, 2);
    scheduler.after(0, [&] { ++ran; });
    // Settling runs the task that is already due without a call to advance.
    scheduler.settle();
    EXPECT_EQ(ran, 3);
}
