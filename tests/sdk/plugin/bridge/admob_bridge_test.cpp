/*
 * Drives the AdMob bridges without Android by installing a fake Java runtime whose modules record
 * the calls they receive. Calls go from the bridge's interface to the fake module as lines of
 * text, and callbacks come back through the proxy that the bridge handed over when it created the
 * module. Most callbacks wait in the AdsProcessCB queue until runDue() raises their events, so the
 * tests check what was seen before and after that call. The runtime has to be installed before a
 * bridge is added, because the module is created at that moment. The last test leaves the bridges
 * aside and races subscribers against a raiser on a bare BridgeEvent.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "sdk/plugin/ads_admob_my_android.h"
#include "sdk/plugin/ads_admob_my_bridge.h"
#include "sdk/plugin/ads_process_cb.h"

using namespace mygame::plugin::Android;
using mygame::sdk::AdsProcessCB;

namespace {

// A native module that records the calls it gets and answers its shows as told.
class FakeModule : public JavaObject {
public:
    std::vector<std::string> calls;
    bool showAnswer = false;
    // Turns a call into one line, the method name followed by each argument after a space, so a
    // test can compare the whole history as strings. showBanner with 1, 0, true and 12.f ends in
    // "1 0 true 12".
    JavaValue call(const std::string& method, const JavaArgs& args) override {
        std::string line = method;
        for (const JavaValue& a : args) {
            line += ' ';
            // get_if matches the exact type held, so at most one of these four lines adds text,
            // and a bool is never printed as an int.
            if (auto* s = std::get_if<std::string>(&a)) line += *s;
            if (auto* i = std::get_if<int>(&a)) line += std::to_string(*i);
            if (auto* b = std::get_if<bool>(&a)) line += *b ? "true" : "false";
            // Cut to a whole number to avoid the decimals of to_string: 12.f gives "12", not
            // "12.000000".
            if (auto* f = std::get_if<float>(&a)) line += std::to_string(int(*f));
        }
        calls.push_back(line);
        // Only the two show methods return a bool; the others give back an empty value.
        if (method == "showFull" || method == "showGift") return showAnswer;
        return {};
    }
};

class FakeRuntime : public JavaRuntime {
public:
    // Both pointers are borrowed and follow the latest newObject call; a second bridge that makes
    // a module replaces them, so a test that needs the earlier ones must copy them first.
    JavaProxy* proxy = nullptr;
    FakeModule* module = nullptr;
    std::string className;
    JavaObject* currentActivity() override { return &activity; }
    std::unique_ptr<JavaObject> newObject(const std::string& name, const JavaArgs& args) override {
        className = name;
        // The bridge has to pass the current activity first and its callback proxy second; the
        // proxy is kept so tests can play the native side.
        EXPECT_EQ(javaArg<JavaObject*>(args, 0, nullptr), &activity);
        proxy = javaArg<JavaProxy*>(args, 1, nullptr);
        auto m = std::make_unique<FakeModule>();
        // Taken before the return hands ownership to the caller, so the pointer is good only as
        // long as the caller keeps the module.
        module = m.get();
        return m;
    }
    FakeModule activity;
};

// Sets up one bridge with its callback queue and undoes the global state afterwards, since the
// runtime, the queue and the events are shared by all tests in the process.
struct BridgeScene {
    BridgeScene() {
        JavaRuntime::install(&runtime);
        // Drops callbacks left by an earlier test, so that pending() starts from zero.
        AdsProcessCB::clearAll();
        world.createObject("AdsProcessCB")->addComponent<AdsProcessCB>();
        bridge = world.createObject("b")->addComponent<AdsAdmobMyBridge>();
    }
    ~BridgeScene() {
        // The range is evaluated before the loop variable comes into scope, so the second "undo"
        // is the member. Unsubscribing comes first because the handlers refer to "seen", which
        // goes away with this scene while the static events live on.
        for (auto& undo : undo) undo();
        AdsProcessCB::clearAll();
        JavaRuntime::install(nullptr);
    }
    template <class E, class H>
    void on(E& event, H handler) {
        // Keeps the token with its event so the destructor can unsubscribe; the event is held by
        // reference and must outlive the scene.
        auto token = event.subscribe(handler);
        undo.push_back([&event, token] { event.unsubscribe(token); });
    }
    // Declared before the world so that it is destroyed after it, and after the components the
    // world holds.
    FakeRuntime runtime;
    engine::World world;
    AdsAdmobMyBridge* bridge;
    std::vector<std::function<void()>> undo;
    std::vector<std::string> seen;
};

}  // namespace

TEST(AdsAdmobMyBridge, CreatesTheModuleOnceAndCallsItByName) {
    BridgeScene s;
    EXPECT_EQ(AdsAdmobMyBridge::Instance.load(), s.bridge);
    EXPECT_EQ(s.bridge->gameObject().name, "AdsAdmobMyBridge");
    EXPECT_EQ(s.runtime.className, "mygame.plugin.myads.adsmob.AdsAdmobMy");
    ASSERT_NE(s.runtime.proxy, nullptr);
    EXPECT_EQ(s.runtime.proxy->javaInterface(), "mygame.plugin.myads.adsmob.IFAdsAdmobMy");
    FakeModule* first = s.runtime.module;
    // A second bridge of the same type leaves Instance alone and gets no interface of its own; the
    // unchanged module pointer shows that newObject was not called again.
    auto* second = s.world.createObject("b2")->addComponent<AdsAdmobMyBridge>();
    EXPECT_EQ(AdsAdmobMyBridge::Instance.load(), s.bridge);
    EXPECT_EQ(second->adsAdmobIF, nullptr);
    EXPECT_EQ(s.runtime.module, first);

    AdsAdmobMyIF& m = *s.bridge->adsAdmobIF;
    m.Initialize();
    m.showBanner("ca-app-pub-1/b", 1, 0, true, 12.f);
    m.setBannerPos(0, 3.f);
    m.hideBanner();
    m.loadFull("ca-app-pub-1/f");
    m.clearCurrFull();
    m.loadGift("ca-app-pub-1/g");
    m.clearCurrGift();
    EXPECT_FALSE(m.showFull());
    // The same module now answers true, which shows that the result of a show comes from the
    // native side and not from a fixed value.
    first->showAnswer = true;
    EXPECT_TRUE(m.showGift());
    EXPECT_EQ(first->calls, (std::vector<std::string>{"Initialize", "showBanner ca-app-pub-1/b 1 0 true 12", "setBannerPos 0 3",
                                                      "hideBanner", "loadFull ca-app-pub-1/f", "clearCurrFull",
                                                      "loadGift ca-app-pub-1/g", "clearCurrGift", "showFull", "showGift"}));
}

TEST(AdsAdmobMyBridge, CallbacksReachSubscribersOnTheMainThreadInOrder) {
    BridgeScene s;
    JavaProxy& proxy = *s.runtime.proxy;
    // Before anyone subscribes a callback is lost, not replayed later.
    proxy.invoke("onFullLoaded", {});
    // With no subscriber the callback is not even queued, so a later subscription has nothing to
    // receive.
    EXPECT_EQ(AdsProcessCB::pending(), 0u);
    s.on(AdsAdmobMyBridge::onInterstitialLoaded, [&] { s.seen.push_back("loaded"); });
    s.on(AdsAdmobMyBridge::onInterstitialLoadFail, [&](const std::string& e) { s.seen.push_back("fail " + e); });
    s.on(AdsAdmobMyBridge::onInterstitialPaid,
         [&](int p, const std::string& c, int64_t v) { s.seen.push_back("paid " + std::to_string(p) + c + std::to_string(v)); });
    std::thread module([&] {
        proxy.invoke("onFullLoadFail", {std::string("no fill")});
        proxy.invoke("onFullLoaded", {});
        proxy.invoke("onFullPaidEvent", {3, std::string("USD"), int64_t(1500)});
    });
    // Joining first means all three callbacks have been made, so the empty list below proves they
    // were queued and not just late.
    module.join();
    EXPECT_TRUE(s.seen.empty());  // nothing runs on the module's thread
    AdsProcessCB::runDue();
    EXPECT_EQ(s.seen, (std::vector<std::string>{"fail no fill", "loaded", "paid 3USD1500"}));
    // An unknown method name is reported as not handled.
    EXPECT_FALSE(proxy.invoke("onSomethingElse", {}));
}

TEST(AdsAdmobMyBridge, PaidMessagesNeedExactlyThreeFields) {
    BridgeScene s;
    s.on(AdsAdmobMyBridge::onRewardPaid,
         [&](int p, const std::string& c, int64_t v) { s.seen.push_back(std::to_string(p) + ";" + c + ";" + std::to_string(v)); });
    s.on(AdsAdmobMyBridge::onBNPaid, [&](int, const std::string&, int64_t v) { s.seen.push_back("bn " + std::to_string(v)); });
    // Too few fields, too many, a precision that is no number, a fractional value, no text at all,
    // and an empty third field. onMessage still returns true for them, because its result says
    // that the message name is known, not that the text was valid.
    const char* ignored[] = {"3;USD", "3;USD;1500;x", "x;USD;1500", "3;USD;15.5", "", "3;USD;"};
    for (const char* text : ignored) EXPECT_TRUE(s.bridge->onMessage("iOSCBGiftPaid", text)) << text;
    EXPECT_TRUE(s.seen.empty());
    // Messages arrive on the main thread: a rewarded paid message raises its event at once.
    s.bridge->onMessage("iOSCBGiftPaid", "3;USD;1500");
    EXPECT_EQ(s.seen, std::vector<std::string>{"3;USD;1500"});
    s.bridge->onMessage("iOSCBBannerPaid", "1;EUR;20");
    EXPECT_EQ(s.seen.size(), 1u);  // the banner's goes through the queue
    AdsProcessCB::runDue();
    EXPECT_EQ(s.seen.back(), "bn 20");
    // Only a name the bridge does not know gives false.
    EXPECT_FALSE(s.bridge->onMessage("iOSCBNothing", ""));
    PaidText p;
    // The value does not fit in 32 bits, so it must be parsed as a 64-bit number; a negative
    // precision is accepted too.
    ASSERT_TRUE(PaidText::parse("-1;VND;9000000000", p));
    EXPECT_EQ(p.precisionType, -1);
    EXPECT_EQ(p.valueMicros, 9000000000LL);
}

TEST(AdsAdmobMyBridge, TheTwinsKeepTheirOwnEvents) {
    BridgeScene s;
    auto* low = s.world.createObject("low")->addComponent<AdsAdmobMyLowBridge>();
    EXPECT_EQ(low->gameObject().name, "AdsAdmobMyLowBridge");
    EXPECT_EQ(AdsAdmobMyLowBridge::Instance.load(), low);
    JavaProxy& lowProxy = *s.runtime.proxy;  // the last module made is the twin's
    // Both handlers listen to an event of the same name, so one shared between the two classes
    // would add "my" to the list as well.
    s.on(AdsAdmobMyBridge::onRewardReward, [&] { s.seen.push_back("my"); });
    s.on(AdsAdmobMyLowBridge::onRewardReward, [&] { s.seen.push_back("low"); });
    lowProxy.invoke("onGiftReward", {});
    AdsProcessCB::runDue();
    EXPECT_EQ(s.seen, std::vector<std::string>{"low"});
}

TEST(BridgeEvent, RacingSubscribersAreNeverLost) {
    BridgeEvent<int> event;
    std::atomic<int> hits{0};
    constexpr int kThreads = 4, kRounds = 300;
    std::atomic<bool> stop{false};
    // A raiser on its own thread while others subscribe and unsubscribe.
    std::thread raiser([&] {
        while (!stop.load()) event.raise(1);
    });
    std::vector<std::thread> threads;
    // Each thread appends only to its own slot, and the outer vector has its full size before the
    // threads start, so the tokens need no lock.
    std::vector<std::vector<BridgeEvent<int>::Token>> kept(kThreads);
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRounds; ++i) {
                // Each round keeps one subscription and drops another, so additions and removals
                // overlap with raises; 4 threads of 300 rounds leave 1200 subscribers.
                auto keep = event.subscribe([&](const int& v) { hits.fetch_add(v, std::memory_order_relaxed); });
                auto drop = event.subscribe([](const int&) {});
                event.unsubscribe(drop);
                kept[t].push_back(keep);
            }
        });
    for (auto& th : threads) th.join();
    // The raiser stops only after the subscribing threads have ended, so it keeps raising through
    // all their changes.
    stop = true;
    raiser.join();
    EXPECT_EQ(event.subscriberCount(), size_t(kThreads * kRounds));
    // The raiser made an unknown number of hits; with it joined, one raise from zero must add
    // exactly 1 per kept subscriber, 1200 in all.
    hits = 0;
    event.raise(1);
    EXPECT_EQ(hits.load(), kThreads * kRounds);
    // Removing every kept token must leave the event empty, which shows that the tokens given out
    // during the race still name their own subscriptions.
    for (auto& tokens : kept)
        for (auto token : tokens) event.unsubscribe(token);
    EXPECT_FALSE(event.hasSubscribers());
}
