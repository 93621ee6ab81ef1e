// Analytics events wait for the service and are mirrored to the engine's analytics; attribution
// events carry the show counters.
#include <gtest/gtest.h>

#include <thread>

#include "sdk/services/adjust_helper.h"
#include "sdk/services/analytic_common_param.h"
#include "tests/sdk/support/fake_remote_config.h"
#include "tests/sdk/support/sdk_fixture.h"

using namespace mygame::sdk;

namespace {

// Stands in for the analytics service and records what reaches it, including how many events had
// arrived at the moment collection was switched on.
class ServiceCapture final : public AnalyticsSink {
public:
    sdktest::EventCapture received;
    // Taken inside `setCollectionEnabled`, so 0 means collection was enabled before the first
    // event. It starts at 0 as well, so check it together with `collecting`.
    size_t eventsWhenCollectionEnabled = 0;
    bool collecting = false;
    void logEvent(const std::string& name, const EventParams& params) override { received.logEvent(name, params); }
    void setCollectionEnabled(bool enabled) override {
        collecting = enabled;
        eventsWhenCollectionEnabled = received.events.size();
    }
};

// Records starts, pauses and events separately, each in call order, in place of the attribution
// service.
class AttributionCapture final : public AttributionSink {
public:
    struct Sent {
        std::string token, name;
        EventParams partner;
    };
    std::vector<Sent> sent;
    std::vector<mygame::sdk::AttributionConfig> started;
    std::vector<bool> paused;
    void start(const mygame::sdk::AttributionConfig& config) override { started.push_back(config); }
    void setPaused(bool p) override { paused.push_back(p); }
    void trackEvent(const std::string& token, const std::string& name, const EventParams& partner) override {
        sent.push_back({token, name, partner});
    }
};

class EventLogging : public sdktest::SdkFixture {
protected:
    ServiceCapture service;
    sdktest::FakeRemoteConfig remote;  // answers the dependency check from a thread of its own
    AttributionCapture attribution;
    FIRhelper* fir = nullptr;

    void SetUp() override {
        SdkFixture::SetUp();
        // The sinks are plain static pointers to members of this fixture, so they have to be set
        // for each test.
        AnalyticsSinks::service = &service;
        AnalyticsSinks::attribution = &attribution;
    }
    void TearDown() override {
        // The base class tears down first, while the sinks still point to living captures; only
        // then are the pointers cleared, before the captures go away with the fixture.
        SdkFixture::TearDown();
        AnalyticsSinks::service = nullptr;
        AnalyticsSinks::attribution = nullptr;
    }
    // Leaves out the pump on purpose: the components exist but `FIRhelper` has not started, so a
    // test can log events or change `remote` before the dependency check begins.
    void makeScene() {
        world = std::make_unique<engine::World>();
        auto* o = world->createObject("SDK");
        o->addComponent<AdsProcessCB>();
        fir = o->addComponent<FIRhelper>();
        o->addComponent<AdjustHelper>();
    }
    void waitForDependencyAnswer() {
        // Joining makes sure the answer has been given; the pump then lets the main thread act on
        // it. A pump that starts the check must come before this call.
        remote.join();
        pump();
    }
};

TEST_F(EventLogging, EventsBeforeTheServiceIsReadyAreSentOnceInOrder) {
    makeScene();
    // The two calls use the two forms of `logEvent`, without and with parameters, and both must
    // wait in the same queue.
    FIRhelper::logEvent("level_start");
    FIRhelper::logEvent("shop_open", {{"where", "menu"}, {"gun", "AG_043"}});
    EXPECT_EQ(FIRhelper::listWaitLog.size(), 2u);
    EXPECT_TRUE(logs.contains("mysdk: fir memlog=shop_open"));
    EXPECT_TRUE(service.received.events.empty());
    EXPECT_EQ(events.count("shop_open"), 1u);  // the engine's analytics hears it at once

    pump();  // starts FIRhelper: the dependency check
    waitForDependencyAnswer();
    EXPECT_EQ(fir->statusInitFir, 1);
    EXPECT_TRUE(FIRhelper::listWaitLog.empty());
    EXPECT_TRUE(service.collecting);
    EXPECT_EQ(service.eventsWhenCollectionEnabled, 0u);  // before anything is sent
    // Two events were queued but three arrive: the helper sends its own `login` ahead of the
    // queue.
    ASSERT_EQ(service.received.events.size(), 3u);
    EXPECT_EQ(service.received.events[0].first, "login");
    EXPECT_EQ(service.received.events[1].first, "level_start");
    EXPECT_EQ(service.received.events[2].first, "shop_open");
    EXPECT_EQ(service.received.events[2].second, (EventParams{{"where", "menu"}, {"gun", "AG_043"}}));
    // The log text tells the paths apart: `log11` and `log21` mark queued events without and with
    // parameters, `log1` and `log2` further down those sent directly.
    EXPECT_TRUE(logs.contains("mysdk: fir log11 event=level_start"));
    EXPECT_TRUE(logs.contains("mysdk: fir log21 event=shop_open"));

    FIRhelper::logEvent("level_end");
    FIRhelper::logEvent("level_end", {{"level", "3"}});
    EXPECT_EQ(service.received.count("level_end"), 2u);
    EXPECT_TRUE(logs.contains("mysdk: fir log1 event=level_end"));
    EXPECT_TRUE(logs.contains("mysdk: fir log2 event=level_end"));
    EXPECT_EQ(events.count("level_end"), 2u);
    // Sending new events does not send the emptied queue again.
    EXPECT_EQ(service.received.count("level_start"), 1u);
}

TEST_F(EventLogging, UnavailableServiceKeepsEventsQueuedAndMirrored) {
    // Has to be set before the first pump, which starts the check.
    remote.available = false;
    makeScene();
    pump();
    waitForDependencyAnswer();
    // Logged after the negative answer, and still queued: the helper does not take an answer of
    // any kind for readiness, only a positive one. The engine's analytics hears the event
    // regardless.
    FIRhelper::logEvent("show_ads_total");
    EXPECT_EQ(fir->statusInitFir, 0);
    EXPECT_EQ(FIRhelper::listWaitLog.size(), 1u);
    EXPECT_TRUE(service.received.events.empty());
    EXPECT_EQ(events.count("show_ads_total"), 1u);
}

TEST_F(EventLogging, AttributionEventsCarryTheCounters) {
    AdjustHelper::LogEvent(AdjustEventName::AdsFull);  // no helper yet: nothing is sent
    EXPECT_TRUE(attribution.sent.empty());
    makeScene();
    // `Instance` is usable straight after `makeScene`, without a pump. Slot 0 belongs to
    // `AdsFull`, so the token put here is the one expected below.
    AdjustHelper::Instance->listEvent[0].TokenAndroid = "tok_full";
    AnalyticCommonParam::setCountShowAdsFull(4);
    AnalyticCommonParam::setCountShowAdsGift(2);
    engine::Store::instance().setString("get_gcm_id", "gcm-1");
    AdjustHelper::LogEvent(AdjustEventName::AdsFull, {{"placement", "shop"}});
    ASSERT_EQ(attribution.sent.size(), 1u);
    EXPECT_EQ(attribution.sent[0].token, "tok_full");
    EXPECT_EQ(attribution.sent[0].name, "AdsFull");
    // The caller's `placement` is added to the counters and the stored id, not sent in their
    // place.
    EXPECT_EQ(attribution.sent[0].partner, (EventParams{{"Count_show_full", "4"},
                                                        {"Count_show_gift", "2"},
                                                        {"gcm_key", "gcm-1"},
                                                        {"placement", "shop"}}));
    AdjustHelper::LogEvent(AdjustEventName::Retention);  // no event set up under that name
    // The count stays at 1, so an event without an entry is dropped silently.
    EXPECT_EQ(attribution.sent.size(), 1u);
}

TEST_F(EventLogging, TheAttributionServiceStartsWithTheSettingsAndHearsRetentionAndPauses) {
    world = std::make_unique<engine::World>();
    auto* o = world->createObject("SDK");
    // The object stays inactive while the settings are filled in, so the components start with
    // them and not with their defaults.
    o->setActive(false);
    o->addComponent<AdsProcessCB>();
    auto* adjust = o->addComponent<AdjustHelper>();
    adjust->appTokenAndroid = "app-token";
    adjust->logLevel = AdjustHelper::LogLevel::verbose;
    // The list is indexed by the enum value, so it must reach up to `Retention` before that slot
    // can be written. The second text in the entry is the Android token.
    adjust->listEvent.resize(static_cast<size_t>(AdjustEventName::Retention) + 1);
    adjust->listEvent[static_cast<size_t>(AdjustEventName::Retention)] = {"Retention", "tok_ret", ""};
    o->addComponent<SDKManager>();
    o->setActive(true);
    pump();
    ASSERT_EQ(attribution.started.size(), 1u);
    EXPECT_EQ(attribution.started[0].appToken, "app-token");
    EXPECT_EQ(attribution.started[0].environment, "production");
    EXPECT_TRUE(attribution.started[0].verboseLog);
    ASSERT_EQ(attribution.sent.size(), 1u);  // once per run, at start
    EXPECT_EQ(attribution.sent[0].name, "Retention");
    EXPECT_EQ(attribution.sent[0].token, "tok_ret");
    EXPECT_TRUE(logs.contains("mysdk: Adjust Helper log retention"));
    // Another frame must not send retention again.
    pump();
    EXPECT_EQ(attribution.sent.size(), 1u);
    // Both directions are passed on unchanged: true when pausing, false when coming back.
    adjust->onApplicationPause(true);
    adjust->onApplicationPause(false);
    EXPECT_EQ(attribution.paused, (std::vector<bool>{true, false}));
}

// Only the gun spend is set, and the total equals it: 250. The value is stored under the
// `analy_pr_` prefix.
TEST(AnalyticCommonParamTest, TotalSpendReadsTheGunSpend) {
    engine::Store::instance().openInMemory();
    AnalyticCommonParam::setSpendMoneyBuyGun(250);
    EXPECT_EQ(AnalyticCommonParam::totalSpendMoney(), 250);
    EXPECT_EQ(engine::Store::instance().getInt("analy_pr_spendMoneyBuyGun"), 250);
}

}  // namespace
