// The banner strip over the real Game scene, the in-house open ad at an app-open moment and the
// test network's app-open creative, drawn by the renderer, then the SDK's waiting overlay and the
// close control of bgFullGift. The screenshots (banner-over-game.png, in-house-open-ad.png,
// test-app-open.png, waiting-overlay.png) are kept in LIFTSHOT_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "apps/common/register_types.h"
#include "apps/common/sdk_runtime.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/storage/store.h"
#include "engine/ui/button.h"
#include "game/save/utils.h"
#include "platform/desktop/ads/creative_overlay.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/ads/game_ads_helper_bridge.h"
#include "sdk/ads/my_ads_open.h"
#include "sdk/ads/popup_my_open_ads.h"
#include "sdk/plugin/game_util.h"
#include "sdk/services/image_loader.h"
#include "sdk/services/sdk_manager.h"
#include "tests/apps/liftshot/ad_window.h"

namespace fs = std::filesystem;
using windowtest::pixel;
using windowtest::Rgb;

namespace {

// A green picture with a lighter band: the in-house ad's creative.
engine::Picture openAdPicture() {
    const int w = 90, h = 160;
    engine::Picture p{w, h, std::vector<uint8_t>(size_t(w) * h * 4)};
    for (int i = 0; i < w * h; ++i) {
        const bool band = (i / w) > 60 && (i / w) < 100;
        p.rgba[i * 4 + 0] = band ? 200 : 20;
        p.rgba[i * 4 + 1] = 190;
        p.rgba[i * 4 + 2] = band ? 90 : 40;
        p.rgba[i * 4 + 3] = 255;
    }
    return p;
}

}  // namespace

TEST(BannerWindow, TheBannerStripTheInHouseOpenAdAndTheTestAppOpenCreative) {
    engine::log::setConsole(false);
    const fs::path dir = fs::temp_directory_path() / ("liftshot-banner-window-" + std::to_string(getpid()));
    const fs::path data = dir / "data";
    std::string why;
    auto window = windowtest::openAdWindow(data, R"({"latencyMs": [100, 100], "fillRate": 1,
        "interstitialCloseDelaySeconds": 1, "networks": [{"name": "AppLovin"}]})", why);
    ASSERT_NE(window, nullptr) << why;
    {
        apps::SdkRuntime sdk;
        engine::World world(SHIPPED_CONTENT);
        world.input().setScreenSize(window->width(), window->height());
        std::vector<std::string> problems;
        const apps::AppSettings settings = apps::AppSettings::load(data.string(), SHIPPED_CONTENT, problems);
        ASSERT_TRUE(problems.empty()) << problems.front();
        ASSERT_TRUE(sdk.start(world, data.string(), settings, {.headless = false, .simulatedClock = true}, &why)) << why;
        platform::desktop::TestCreativeOverlay::create(world, sdk.ads().network());
        engine::Renderer renderer(*window, world.resources());
        Utils::SetStage(1);
        world.loadScene("Game");

        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                window->pollEvents(world);
                world.frame(sdk.creativeOnScreen() ? 0.f : 1.f / 60);
                sdk.advance(i % 3 == 2 ? 16 : 17);
                renderer.draw(world);
                window->present();
            }
        };
        auto shoot = [&](const char* name) {
            const fs::path shot = dir / name;
            renderer.screenshot(shot.string());
            frames(1);
            renderer.screenshots().flush();
            if (const char* keep = std::getenv("LIFTSHOT_SCREENSHOT_DIR"))
                fs::copy_file(shot, fs::path(keep) / name, fs::copy_options::overwrite_existing);
            return shot;
        };

        // Initialisation completes 7 s after start; the game asked for its banner 1 s after set-up.
        frames(9 * 60);
        auto* ads = mygame::sdk::AdsHelper::Instance;
        ASSERT_NE(ads, nullptr);
        EXPECT_TRUE(ads->isShowBanner());
        bool visible = false;
        for (const auto& b : sdk.ads().network().banners()) visible |= b.loaded && b.visible && b.top;
        ASSERT_TRUE(visible);
        const fs::path banner = shoot("banner-over-game.png");
        const Rgb strip = pixel(banner, 0.5f, 0.01f), below = pixel(banner, 0.5f, 0.5f);
        EXPECT_GT(strip.r, 200);
        EXPECT_GT(strip.g, 160);
        EXPECT_LT(strip.b, 110);
        EXPECT_NE(below.r + below.g + below.b, strip.r + strip.g + strip.b);

        // The in-house open ad, its picture already in the download cache.
        const std::string address = "https://studio.example/open-ad.png";
        ASSERT_TRUE(mygame::sdk::ImageLoader::saveTextturetocache(openAdPicture(),
                                                                  mygame::sdk::ImageLoader::url2nameData(address, 1)));
        engine::Store::instance().setString(
            "mem_data_myopen_ad", R"({"ver":1,"games":[{"linkAds":")" + address + R"(","gameId":"com.studio.other"}]})");
        ads->currConfig->typeMyopenAd = 1;
        ads->loadOpenAd();
        for (int i = 0; i < 120 && !mygame::sdk::MyAdsOpen::Instance->isShow(); ++i) frames(1);
        ASSERT_TRUE(mygame::sdk::MyAdsOpen::Instance->isShow());
        mygame::plugin::Android::GameAdsHelperBridge::Instance->_showOpenAds("test");
        auto* popup = mygame::sdk::MyAdsOpen::Instance->PopupAdsOpen.get();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(world.time().scale(), 0.f);
        frames(200);  // the close button after 3 real seconds
        EXPECT_TRUE(popup->btClose->gameObject().activeSelf());
        const fs::path inHouse = shoot("in-house-open-ad.png");
        const Rgb picture = pixel(inHouse, 0.5f, 0.5f);
        EXPECT_GT(picture.g, 150);
        EXPECT_LT(picture.r, 220);
        popup->onClickClose();
        frames(2);
        EXPECT_EQ(world.time().scale(), 1.f);

        // The plug-in's own app-open ad: the test network's creative, once it has loaded.
        sdk.ads().appOpen().load();
        frames(20);
        ASSERT_TRUE(mygame::plugin::Android::GameUtil::current().isOpenAdLoaded());
        mygame::plugin::Android::GameUtil::current().showAppOpenAd(false);
        frames(30);
        const auto creative = sdk.ads().network().creative();
        ASSERT_TRUE(creative.showing);
        EXPECT_EQ(creative.unitId, platform::desktop::TestAppOpenAd::kUnitId);
        const fs::path appOpen = shoot("test-app-open.png");
        const Rgb panel = pixel(appOpen, 0.1f, 0.5f);
        EXPECT_LT(panel.r, 40);
        EXPECT_LT(panel.b, 50);
        frames(80);
        world.input().queueClick("AdsEditorCtr/FullEditor/Close");
        frames(10);
        EXPECT_FALSE(sdk.ads().network().creative().showing);

        // The SDK's waiting overlay (PopupShowFirstAds) as the first-open wait puts it up: the
        // dimmed game with its text, the line for an interstitial hidden.
        auto* manager = mygame::sdk::SDKManager::Instance;
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(manager->PopupShowFirstAds, nullptr);
        const fs::path plain = shoot("game-without-overlay.png");
        manager->showWaitCommon();
        frames(2);
        const fs::path waiting = shoot("waiting-overlay.png");
        const Rgb before = pixel(plain, 0.5f, 0.75f), dimmed = pixel(waiting, 0.5f, 0.75f);
        EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, (before.r + before.g + before.b) / 2 + 10) << "the game dimmed";
        const Rgb text = pixel(waiting, 0.5f, 0.5f);
        EXPECT_GT(text.r + text.g + text.b, dimmed.r + dimmed.g + dimmed.b) << "its text over the middle";
        manager->PopupShowFirstAds->setActive(false);

        // The close control of bgFullGift ends an interstitial show on screen as failed.
        ASSERT_NE(ads->bgFullGift, nullptr);
        for (int i = 0; i < 600 && !ads->isFull4Show(false, false, false); ++i) frames(1);
        std::vector<mygame::sdk::AD_State> states;
        ASSERT_TRUE(ads->showFull(false, 99, false, false, "test", false, false,
                                  [&](mygame::sdk::AD_State state) { states.push_back(state); }));
        frames(15);  // the show's start hides the overlay
        ads->bgFullGift->setActive(true);  // nothing in the SDK puts it up: the test does
        frames(60);
        engine::Transform* close = ads->bgFullGift->transform().find("Close");
        ASSERT_NE(close, nullptr);
        EXPECT_TRUE(close->gameObject().activeSelf()) << "a second after the show";
        close->gameObject().getComponent<engine::Button>()->click();
        frames(2);
        EXPECT_FALSE(ads->bgFullGift->activeSelf());
        EXPECT_FALSE(ads->isAdsShowing());
        ASSERT_FALSE(states.empty());
        EXPECT_EQ(states.back(), mygame::sdk::AD_State::AD_SHOW_FAIL);
        world.destroyAll();
    }
    engine::Store::instance().close();
    fs::remove_all(dir);
}
