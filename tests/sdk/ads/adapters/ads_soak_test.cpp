// Thousands of ad requests from the game's call sites through the orchestrator and the real
// adapters against the desktop test network, with every fault switch on at random, on the
// simulated clock. The counts are printed for the record.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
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

struct Soak : AdnetScene {
    explicit Soak(const J& profile) : AdnetScene(profile) {
        world->createObject("bridge")->addComponent<mygame::plugin::Android::AdsAdmobMyBridge>();
        engine::GameObject* sdk = world->createObject("SDK");
        sdk->setActive(false);
        sdk->addComponent<SDKManager>();
        ads = sdk->addComponent<AdsHelper>();
        ads->isFullLoadStart = ads->isGiftLoadStart = true;
        ads->adsAdmob = sdk->addComponent<AdsAdmob>();
        auto* admob = sdk->addComponent<AdsAdmobMy>();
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
        ObjectAdsCf& cf = *ads->currConfig;
        cf.fullStepShowCircle = {6, 0};
        cf.fullStepShowRe = {0};
        cf.giftStepShowCircle = {6, 0};
        cf.giftStepShowRe = {0};
        cf.fullTotalOfday = cf.giftTotalOfday = 1'000'000;
        cf.stepFloorECPMFull = "ca-app-pub-9/full-high";
        cf.stepFloorECPMGift = "ca-app-pub-9/gift-high";
        ads->countFullShowOfDay = ads->countGiftShowOfDay = 1'000'000;
        admob->initECPMFloorAdMobMy();
        ads->initAllLists();
    }

    // One frame of 100 ms: the network's clock and the game's move together.
    void frame() {
        network.scheduler().advance(100);
        world->frame(0.1f);
    }

    AdsHelper* ads;
};

}  // namespace

TEST(AdsSoak, TenThousandRequestsWithEveryFaultAtRandom) {
    const int requests = std::getenv("LIFTSHOT_SOAK_REQUESTS") ? std::atoi(std::getenv("LIFTSHOT_SOAK_REQUESTS")) : 10000;
    engine::log::setConsole(false);
    Soak s(J{{"seed", 20261223},
             {"headless", true},
             {"latencyMs", {50, 1500}},
             {"fillRate", 0.8},
             {"fillByUnit", {{"ca-app-pub-9/full-high", 0.3}, {"ca-app-pub-9/gift-high", 0.3}}},
             {"interstitialSeconds", 2},
             {"rewardedSeconds", 2.5},
             {"faults",
              {{"loadFailure", 0.1}, {"showFailure", 0.1}, {"missingHidden", 0.1}, {"rewardAfterHidden", 0.1}, {"duplicateEvents", 0.1}}}});
    for (int i = 0; i < 30; ++i) s.frame();  // the SDK starts and preloads

    std::mt19937 pick(7);
    std::map<std::string, int> counts;
    int issued = 0, maxResolveFrames = 0, lateFlagRefusals = 0, doubleRewards = 0, rewardsWithoutNetworkReward = 0;
    int continueOffers = 0, continueResolved = 0;
    const auto wall = std::chrono::steady_clock::now();
    while (issued < requests) {
        const int level = std::uniform_int_distribution<int>(1, 40)(pick);
        const int kind = std::uniform_int_distribution<int>(0, 9)(pick);
        // The showing flag must never hold a request back past its expiry.
        const bool flagOld = s.ads->isAdsShowing() && AdsHelper::Instance &&
                             s.clock.getTimeLocal() - s.ads->tShowAdsCheckContinue >= 30000;
        std::vector<AD_State> states;
        AdCallBack cb = [&states](AD_State st) { states.push_back(st); };
        bool waitForEnd = false, continueOffer = false;
        const uint64_t earnedBefore = s.network.rewardsEarned();
        if (kind <= 1) {  // game start
            s.ads->loadGift4ThisTurn(level + 2, nullptr);
            s.ads->loadFull4ThisTurn(false, level + 2, true, nullptr);
            issued += 2;
            ++counts["load requests"];
        } else if (kind == 2) {  // game over
            s.ads->loadGift4ThisTurn(level + 2, nullptr);
            ++issued;
            ++counts["load requests"];
        } else if (kind <= 4) {  // level complete: interstitial
            const bool shown = s.ads->showFull(false, level, false, false, "clickContimue", true, true, cb);
            ++issued;
            ++counts[shown ? "interstitial shown" : "interstitial not shown"];
            waitForEnd = shown;
        } else {  // continue offer, double money, shop
            const char* where = kind <= 6 ? "clickcontinue" : kind <= 8 ? "bonusmoney" : "shop_hat";
            continueOffer = kind <= 6;
            const int answer = s.ads->showGift(continueOffer ? level : level + 2, where, cb);
            ++issued;
            ++counts["rewarded answer " + std::to_string(answer)];
            if (answer == -3 && flagOld) ++lateFlagRefusals;
            waitForEnd = answer == 0;
            if (continueOffer) {
                ++continueOffers;
                if (answer != 0) ++continueResolved;  // "no video": the offer is declined at once
            }
        }
        auto ended = [&] {
            for (AD_State st : states)
                if (st == AD_State::AD_CLOSE || st == AD_State::AD_SHOW_FAIL || st == AD_State::AD_SHOW_MISS_CB ||
                    st == AD_State::AD_REWARD_OK || st == AD_State::AD_REWARD_FAIL)
                    return true;
            return false;
        };
        int frames = 0;
        for (; waitForEnd && !ended() && frames < 600; ++frames) s.frame();
        maxResolveFrames = std::max(maxResolveFrames, frames);
        if (waitForEnd && continueOffer && ended()) ++continueResolved;
        // Let the ad finish before the next request, then a pause of play.
        const int gap = std::uniform_int_distribution<int>(5, 80)(pick);
        for (int i = 0; i < gap; ++i) s.frame();
        const int oks = int(std::count(states.begin(), states.end(), AD_State::AD_REWARD_OK));
        if (oks > 1) ++doubleRewards;
        // A reward is granted only for a creative that ran to the end of its countdown.
        if (oks == 1 && s.network.rewardsEarned() == earnedBefore) ++rewardsWithoutNetworkReward;
        for (AD_State st : states) ++counts[std::string("state ") + std::string(adStateName(st))];
    }
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();

    std::cout << "soak: " << issued << " requests, " << s.network.nowMs() / 1000 << " simulated s, " << wallSeconds
              << " wall s\n";
    for (const auto& [k, v] : counts) std::cout << "soak: " << k << " = " << v << "\n";
    std::cout << "soak: continue offers " << continueOffers << ", resolved " << continueResolved << ", longest wait "
              << maxResolveFrames * 100 << " ms\n";
    std::cout << "soak: rewarded creatives run to the end " << s.network.rewardsEarned() << "\n";

    EXPECT_GE(issued, requests);
    EXPECT_EQ(continueResolved, continueOffers);
    EXPECT_EQ(doubleRewards, 0);
    EXPECT_EQ(lateFlagRefusals, 0);
    EXPECT_EQ(rewardsWithoutNetworkReward, 0);
    EXPECT_LT(maxResolveFrames, 600);
    // Faults did happen and ads were still shown and rewarded.
    EXPECT_GT(counts["state AD_REWARD_OK"], 0);
    EXPECT_GT(counts["state AD_SHOW_MISS_CB"], 0);
    EXPECT_GT(counts["state AD_SHOW_FAIL"], 0);
    EXPECT_GT(counts["interstitial shown"], 0);
    FIRhelper::listWaitLog.clear();
}
