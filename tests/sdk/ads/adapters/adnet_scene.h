#pragma once
// A scene for adapter tests: the desktop test network on the simulated clock (which is also the
// device clock), the MAX-like SDK and the native AdMob module installed, an in-memory store and
// the deferred queue. run() moves time and drains the queue as frames would.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/storage/store.h"
#include "platform/desktop/ads/test_admob_module.h"
#include "platform/desktop/ads/test_max_sdk.h"
#include "sdk/ads/adapter_reports.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/plugin/ads_process_cb.h"
#include "sdk/plugin/game_util.h"

namespace adnettest {

using mygame::sdk::AD_State;
using mygame::sdk::AdCallBack;

class SimClock final : public mygame::plugin::Android::TimeUtil {
public:
    explicit SimClock(platform::desktop::TestAdNetwork& n) : network(n) {}
    int64_t getTimeLocal() override { return 1'750'000'000'000 + network.nowMs(); }
    platform::desktop::TestAdNetwork& network;
};

// The states one callback received, in order.
struct Calls {
    std::vector<AD_State> states;
    AdCallBack cb() {
        return [this](AD_State s) { states.push_back(s); };
    }
    std::vector<AD_State> take() { return std::exchange(states, {}); }
};

inline nlohmann::json quickProfile(nlohmann::json j) {
    if (!j.contains("latencyMs")) j["latencyMs"] = {100, 100};
    return j;
}

class AdnetScene {
public:
    explicit AdnetScene(const nlohmann::json& profile)
        : network(platform::desktop::AdProfile::fromJson(quickProfile(profile)), platform::desktop::AdScheduler::Clock::Simulated),
          max(network),
          java(network),
          clock(network) {
        engine::Store::instance().openInMemory();
        mygame::sdk::MaxSdk::install(&max);
        mygame::plugin::Android::JavaRuntime::install(&java);
        mygame::plugin::Android::TimeUtil::install(&clock);
        mygame::sdk::AdsProcessCB::clearAll();
        world = std::make_unique<engine::World>();
        world->createObject("AdsProcessCB")->addComponent<mygame::sdk::AdsProcessCB>();
        // An orchestrator that is never started: the adapters read its record and levels.
        engine::GameObject* h = world->createObject("AdsHelper");
        h->setActive(false);
        helper = h->addComponent<mygame::sdk::AdsHelper>();
        helper->currConfig = std::make_shared<mygame::sdk::ObjectAdsCf>("default");
        helper->isFullLoadWhenClose = helper->isGiftLoadWhenClose = false;
    }
    ~AdnetScene() {
        world.reset();
        mygame::sdk::AdsProcessCB::clearAll();
        mygame::sdk::MaxSdk::install(nullptr);
        mygame::plugin::Android::JavaRuntime::install(nullptr);
        mygame::plugin::Android::TimeUtil::install(nullptr);
        mygame::sdk::AdapterReports::logEventAdsPaidMax = nullptr;
        mygame::sdk::AdapterReports::logEventAdsPaidAdmob = nullptr;
        mygame::sdk::AdapterReports::onGetBanner = nullptr;
    }

    // An adapter on its own object; `setup` sets its scene fields before it wakes.
    template <class A, class F>
    A* add(F setup) {
        engine::GameObject* o = world->createObject("adapter");
        o->setActive(false);
        A* a = o->addComponent<A>();
        a->advhelper = helper;
        setup(*a);
        o->setActive(true);
        return a;
    }

    // Moves time by `ms` in frames of `stepMs`, draining the deferred queue after each.
    void run(int64_t ms, int64_t stepMs = 20) {
        for (int64_t t = 0; t < ms; t += stepMs) {
            network.scheduler().advance(stepMs);
            mygame::sdk::AdsProcessCB::runDue();
        }
    }

    platform::desktop::TestAdNetwork network;
    platform::desktop::TestMaxSdk max;
    platform::desktop::DesktopJavaRuntime java;
    SimClock clock;
    std::unique_ptr<engine::World> world;
    mygame::sdk::AdsHelper* helper = nullptr;
};

}  // namespace adnettest
