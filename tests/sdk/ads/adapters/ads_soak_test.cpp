// The ad soak: the game's call sites at levels 1 to 60 through the real orchestrator, both real
// adapters (MAX as 6, AdMob through the native module as 0) and the second interstitial, against
// the desktop test network on the simulated clock. One run per fault switch (that switch on, the
// others off) and one with every switch on at once; every draw is seeded. Per run it counts what
// a player or the studio would call broken, and each count must be 0:
//   double rewards        one request's callback heard AD_REWARD_OK more than once
//   rewards unearned      an AD_REWARD_OK with no rewarded countdown run to its end behind it
//   counted not shown     a show answered as shown whose creative never came on screen, and
//                         whose caller never heard AD_SHOW_FAIL
//   walks stuck           a load request whose walk had not answered after kWalkTimeoutMs
//   continue unresolved   a continue offer shown whose callback heard no end within a minute
//   game time stopped     a request after which a creative held the game's clock for a minute
// LIFTSHOT_SOAK_REQUESTS sets the requests per run (scripts/ads_soak.sh runs a long soak).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <memory>
#include <random>

#include "engine/core/log.h"
#include "sdk/ads/ads_admob_my.h"
#include "sdk/ads/ads_max.h"
#include "sdk/ads/ads_stubs.h"
#include "sdk/plugin/ads_admob_my_bridge.h"
#include "sdk/services/fir_helper.h"
#include "sdk/services/sdk_manager.h"
#include "tests/sdk/ads/adapters/adnet_scene.h"

using namespace adnettest;
using namespace mygame::sdk;
using J = nlohmann::json;

namespace {

constexpr int64_t kFrameMs = 100;
// A walk tries at most three adapters (rotation 6, 0, fallback 0), each answering or timing out
// within the adapters' load time-out of 15 s.
constexpr int64_t kWalkTimeoutMs = 60000;
constexpr int64_t kEndTimeoutMs = 60000;

struct Figures {
    int doubleRewards = 0, rewardsUnearned = 0, countedNotShown = 0, walksStuck = 0, continueUnresolved = 0,
        gameTimeStopped = 0;
    // Not faults: what shows the run did something.
    int requests = 0, interstitialsShown = 0, rewardsGranted = 0, admobShows = 0, secondInterstitials = 0;
    int faultCount() const {
        return doubleRewards + rewardsUnearned + countedNotShown + walksStuck + continueUnresolved + gameTimeStopped;
    }
};

// The device clock follows the network's, moved by the clock-jump fault.
class JumpingClock final : public mygame::plugin::Android::TimeUtil {
public:
    explicit JumpingClock(platform::desktop::TestAdNetwork& n) : network(n) {}
    int64_t getTimeLocal() override { return 1'750'000'000'000 + network.nowMs() + network.deviceClockOffsetMs(); }
    int64_t getElapsedMs() override { return network.nowMs(); }
    platform::desktop::TestAdNetwork& network;
};

struct Soak : AdnetScene {
    explicit Soak(const J& profile) : AdnetScene(profile), jumping(network) {
        mygame::plugin::Android::TimeUtil::install(&jumping);
        engine::Store& store = engine::Store::instance();
        // The shipped policy's shape, tightened so that a short run sees many shows: both
        // networks in the rotations, the second interstitial from level 15, MAX's own fills
        // discarded once below level 10, AdMob floors in front of its own units.
        store.setString("cf_step_full", "cir:6,0#re:0");
        store.setString("cf_step_gift", "cir:6,0#re:0");
        store.setString("cf_step_full2", "6,0");
        store.setInt("cf_full2LevelStart", 15);
        store.setInt("cf_full2Deltatime", 20000);
        store.setInt("cf_full2numover", 1);
        store.setInt("cf_fullDeltatime", 10000);
        store.setInt("cf_fullTotalOfday", 1'000'000);
        store.setInt("cf_giftTotalOfday", 1'000'000);
        store.setInt("cf_state_show_applovin", 3);
        store.setInt("lv_show_apploovin", 10);
        store.setString("conf_full_floor_ecpm", "ca-app-pub-9/full-high");
        store.setString("conf_gift_floor_ecpm", "ca-app-pub-9/gift-high");

        world->createObject("bridge")->addComponent<mygame::plugin::Android::AdsAdmobMyBridge>();
        engine::GameObject* sdk = world->createObject("SDK");
        sdk->setActive(false);
        sdk->addComponent<SDKManager>();
        ads = sdk->addComponent<AdsHelper>();
        ads->isFullLoadStart = ads->isGiftLoadStart = true;
        ads->adsAdmob = sdk->addComponent<AdsAdmob>();
        admob = sdk->addComponent<AdsAdmobMy>();
        admob->android_full_id = "ca-app-pub-1/full";
        admob->android_gift_id = "ca-app-pub-1/gift";
        admob->advhelper = ads;
        ads->adsAdmobMy = admob;
        auto* max = sdk->addComponent<AdsMax>();
        max->android_app_id = "soak-sdk-key";
        max->android_full_id = "max-full";
        max->android_gift_id = "max-gift";
        max->advhelper = ads;
        ads->adsApplovinMax = max;
        sdk->setActive(true);
    }
    ~Soak() { mygame::plugin::Android::TimeUtil::install(nullptr); }

    // One frame: the network's clock and the game's move together; the game's clock stands
    // still while a creative covers it, as in the apps.
    void frame() {
        const bool covered = network.creativeShowing();
        network.scheduler().advance(kFrameMs);
        world->frame(covered ? 0.f : kFrameMs / 1000.f);
        coveredMs = covered ? coveredMs + kFrameMs : 0;
    }

    JumpingClock jumping;
    AdsHelper* ads;
    AdsAdmobMy* admob;
    int64_t coveredMs = 0;
};

// One request of the game and what its callback heard.
struct Request {
    std::vector<AD_State> states;
    int rewards = 0;
    bool answered() const { return !states.empty(); }
    bool heard(AD_State s) const { return std::find(states.begin(), states.end(), s) != states.end(); }
    bool ended() const {
        for (AD_State s : {AD_State::AD_CLOSE, AD_State::AD_SHOW_FAIL, AD_State::AD_SHOW_MISS_CB,
                           AD_State::AD_REWARD_OK, AD_State::AD_REWARD_FAIL})
            if (heard(s)) return true;
        return false;
    }
};

Figures runSoak(const std::string& faultSwitch, int requests, uint64_t seed) {
    J faults = J::object();
    for (const std::string& name : platform::desktop::AdFaults::switchNames())
        faults[name] = faultSwitch == "all" ? 0.08 : name == faultSwitch ? 0.3 : 0.0;
    Soak s(J{{"seed", seed},
             {"headless", true},
             {"latencyMs", {50, 1500}},
             {"fillRate", 0.8},
             {"fillByUnit", {{"ca-app-pub-9/full-high", 0.3}, {"ca-app-pub-9/gift-high", 0.3}}},
             {"interstitialSeconds", 2},
             {"rewardedSeconds", 2.5},
             {"faults", faults}});
    FIRhelper::listWaitLog.clear();
    for (int i = 0; i < 30; ++i) s.frame();  // the SDK starts and preloads
    s.ads->configWithRegion();                // as when remote configuration has arrived

    Figures fig;
    uint64_t rewardsGranted = 0;  // AD_REWARD_OKs heard so far, all requests together
    // A reward is earned when a countdown ran to its end since the request, and no more rewards
    // are granted than countdowns ran.
    auto track = [&](std::shared_ptr<Request> r) -> AdCallBack {
        const uint64_t earnedBefore = s.network.rewardsEarned();
        return [&, r, earnedBefore](AD_State st) {
            r->states.push_back(st);
            if (st != AD_State::AD_REWARD_OK) return;
            ++r->rewards;
            const uint64_t earned = s.network.rewardsEarned();
            if (++rewardsGranted > earned || earned == earnedBefore) {
                ++fig.rewardsUnearned;
                rewardsGranted = std::min(rewardsGranted, earned);
            }
        };
    };
    auto waitUntil = [&](auto done, int64_t limitMs) {
        for (int64_t t = 0; t < limitMs && !done(); t += kFrameMs) s.frame();
        return done();
    };
    std::mt19937 pick(static_cast<uint32_t>(seed));
    std::vector<std::shared_ptr<Request>> shows;  // judged at the end: late events count too
    while (fig.requests < requests) {
        const int level = std::uniform_int_distribution<int>(1, 60)(pick);
        const int kind = std::uniform_int_distribution<int>(0, 9)(pick);
        auto r = std::make_shared<Request>();
        const uint64_t creativesBefore = s.network.creativesShown();
        if (kind <= 1) {  // game start: both walks, while the player looks at the menu
            auto gift = std::make_shared<Request>();
            s.ads->loadGift4ThisTurn(level + 2, track(gift));
            s.ads->loadFull4ThisTurn(false, level + 2, true, track(r));
            fig.requests += 2;
            // A refused request answers at once; a walk that starts answers within its time-out.
            if (!waitUntil([&] { return r->answered() && gift->answered(); }, kWalkTimeoutMs))
                fig.walksStuck += !r->answered() + !gift->answered();
        } else if (kind <= 4) {  // level complete: interstitial (and the second after it)
            const bool shown = s.ads->showFull(false, level, false, false, "clickContimue", true, true, track(r));
            ++fig.requests;
            if (shown) {
                ++fig.interstitialsShown;
                waitUntil([&] { return r->ended(); }, kEndTimeoutMs);
                if (s.network.creativesShown() == creativesBefore && !r->heard(AD_State::AD_SHOW_FAIL))
                    ++fig.countedNotShown;
            }
        } else {  // continue offer, double money, shop
            const bool offer = kind <= 6;
            const char* where = offer ? "clickcontinue" : kind <= 8 ? "bonusmoney" : "shop_hat";
            const int answer = s.ads->showGift(offer ? level : level + 2, where, track(r));
            ++fig.requests;
            if (answer == 0) {
                const bool ended = waitUntil([&] { return r->ended(); }, kEndTimeoutMs);
                if (offer && !ended) ++fig.continueUnresolved;
                if (s.network.creativesShown() == creativesBefore && !r->heard(AD_State::AD_SHOW_FAIL))
                    ++fig.countedNotShown;
            }
        }
        // Late events of this request land in the next ones; a pause of play between requests.
        const int gap = std::uniform_int_distribution<int>(5, 80)(pick);
        for (int i = 0; i < gap; ++i) s.frame();
        if (s.coveredMs >= 60000) ++fig.gameTimeStopped;
        shows.push_back(r);
    }
    for (int i = 0; i < 600; ++i) s.frame();  // whatever is late arrives
    for (const auto& r : shows) fig.doubleRewards += r->rewards > 1;
    fig.rewardsGranted = int(rewardsGranted);
    // The orchestrator's show events (queued, with no analytics service in the scene).
    for (const QueueLogFir& e : FIRhelper::listWaitLog) {
        fig.admobShows += e.nameevent == "show_ads_full_0" || e.nameevent == "show_ads_reward_0";
        fig.secondInterstitials += e.nameevent == "show_ads_full2";
    }
    FIRhelper::listWaitLog.clear();
    return fig;
}

int requestsPerRun() {
    const char* env = std::getenv("LIFTSHOT_SOAK_REQUESTS");
    return env ? std::max(1, std::atoi(env)) : 150;
}

}  // namespace

TEST(AdsSoak, EveryFaultSwitchLeavesNoBrokenFigure) {
    engine::log::setConsole(false);
    const int requests = requestsPerRun();
    std::vector<std::string> runs = platform::desktop::AdFaults::switchNames();
    runs.push_back("all");
    std::cout << "soak: " << requests << " requests per run\n"
              << "soak: " << std::left << std::setw(18) << "switch" << " double unearned notShown stuck "
              << "continue timeStop | requests shown rewards admob 2nd\n";
    const auto wall = std::chrono::steady_clock::now();
    Figures all;
    for (const std::string& run : runs) {
        SCOPED_TRACE(run);
        const Figures f = runSoak(run, requests, 20261226);
        std::cout << "soak: " << std::left << std::setw(18) << run << std::right << std::setw(7) << f.doubleRewards
                  << std::setw(9) << f.rewardsUnearned << std::setw(9) << f.countedNotShown << std::setw(6)
                  << f.walksStuck << std::setw(9) << f.continueUnresolved << std::setw(9) << f.gameTimeStopped
                  << " | " << std::setw(8) << f.requests << std::setw(6) << f.interstitialsShown << std::setw(8)
                  << f.rewardsGranted << std::setw(6) << f.admobShows << std::setw(4) << f.secondInterstitials << "\n";
        EXPECT_EQ(f.faultCount(), 0);
        if (run == "all") all = f;
    }
    std::cout << "soak: " << std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count()
              << " wall s\n";
    // The runs did show and reward, through both networks and the second interstitial.
    EXPECT_GT(all.interstitialsShown, 0);
    EXPECT_GT(all.rewardsGranted, 0);
    EXPECT_GT(all.admobShows, 0);
    EXPECT_GT(all.secondInterstitials, 0);
}
