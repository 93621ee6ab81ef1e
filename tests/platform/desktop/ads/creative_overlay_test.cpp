#include <gtest/gtest.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "platform/desktop/ads/creative_overlay.h"
#include "platform/desktop/ads/desktop_ads.h"

using namespace platform::desktop;

TEST(TestCreativeOverlay, FollowsTheCreativeOnScreen) {
    // Equal latency bounds make each load take exactly 100 ms, so the 200 ms frames below are sure
    // to contain it.
    auto profile = AdProfile::fromJson({{"latencyMs", {100, 100}}, {"rewardedSeconds", 10}, {"rewardedCloseDelaySeconds", 2}});
    DesktopAds ads(profile, AdScheduler::Clock::Simulated);
    engine::World world;
    TestCreativeOverlay* driver = TestCreativeOverlay::create(world, ads.network());
    mygame::sdk::AdsEditorCtr* overlay = driver->overlay;
    auto frame = [&](int64_t ms) {
        // The network moves first so that the world's frame sees the creative as it stands after
        // the step.
        ads.network().scheduler().advance(ms);
        world.frame(ms / 1000.f);
    };
    frame(10);
    EXPECT_FALSE(overlay->gameObject().activeSelf());

    ads.max().loadRewardedAd("r");
    frame(200);
    ads.max().showRewardedAd("r");
    frame(1000);
    ASSERT_TRUE(overlay->gameObject().activeSelf());
    // Child 0 is the interstitial view and child 1 the rewarded one; one of them is on at a time.
    EXPECT_FALSE(overlay->transform().child(0)->gameObject().activeSelf());
    EXPECT_TRUE(overlay->transform().child(1)->gameObject().activeSelf());
    EXPECT_NEAR(overlay->gift()->secondsLeft, 9.0, 0.2);
    EXPECT_FALSE(overlay->gift()->closeVisible);
    // One second has passed and the close delay is two, so the click is refused.
    EXPECT_FALSE(driver->clickClose());
    frame(10000);
    EXPECT_TRUE(overlay->gift()->rewardEarned);
    EXPECT_TRUE(overlay->gift()->closeVisible);
    EXPECT_TRUE(driver->clickClose());
    // The accepted close needs one more step before the overlay hides.
    frame(10);
    EXPECT_FALSE(overlay->gameObject().activeSelf());

    ads.max().loadInterstitial("i");
    frame(200);
    ads.max().showInterstitial("i");
    frame(200);
    ASSERT_TRUE(overlay->gameObject().activeSelf());
    EXPECT_TRUE(overlay->transform().child(0)->gameObject().activeSelf());
    EXPECT_FALSE(overlay->transform().child(1)->gameObject().activeSelf());
    EXPECT_FALSE(overlay->full()->network.empty());
    // No input-event dispatcher in this scene: the overlay's own one is switched on.
    EXPECT_TRUE(overlay->inputEventChild->activeSelf());
}

TEST(DesktopAds, InstallsItselfAndRefusesBadSettings) {
    std::string why;
    EXPECT_EQ(DesktopAds::create("/nonexistent/ads.json", true, &why), nullptr);
    EXPECT_NE(why.find("/nonexistent/ads.json"), std::string::npos);
    {
        auto ads = DesktopAds::create("", true, &why, AdScheduler::Clock::Simulated);
        ASSERT_NE(ads, nullptr);
        EXPECT_TRUE(ads->network().profile().headless);
        // Creating the object makes its services the current ones. Leaving this block destroys it,
        // and both globals must then be null again.
        EXPECT_EQ(mygame::sdk::MaxSdk::current(), &ads->max());
        EXPECT_NE(mygame::plugin::Android::JavaRuntime::current(), nullptr);
    }
    EXPECT_EQ(mygame::sdk::MaxSdk::current(), nullptr);
    EXPECT_EQ(mygame::plugin::Android::JavaRuntime::current(), nullptr);
    // The bundled settings read as a working profile.
    const char* root = std::getenv("LIFTSHOT_SOURCE_DIR");
    ASSERT_NE(root, nullptr) << "LIFTSHOT_SOURCE_DIR names the source tree (ctest sets it)";
    const std::string bundled = std::string(root) + "/content/settings/test_ad_network.json";
    auto fromFile = DesktopAds::create(bundled, false, &why, AdScheduler::Clock::Simulated);
    ASSERT_NE(fromFile, nullptr) << why;
    // Tied to the bundled file: adding or removing a network there means changing this number.
    EXPECT_EQ(fromFile->network().profile().networks.size(), 6u);
    EXPECT_FALSE(fromFile->network().profile().headless);
}
