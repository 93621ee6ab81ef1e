// The continue offer of the real Game scene in a window, then the rewarded test creative over
// it, drawn by the renderer; the reward restarts the level. LIFTSHOT_AD_SHOTS, when set, names a
// folder where the two screenshots are kept (continue-offer.png, rewarded-over-offer.png).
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
#include "game/flow/game_manager.h"
#include "game/save/utils.h"
#include "platform/desktop/ads/creative_overlay.h"
#include "tests/apps/liftshot/ad_window.h"
#include "tests/support/ads_scenario_content.h"

namespace fs = std::filesystem;
using windowtest::pixel;
using windowtest::Rgb;

TEST(AdsWindow, RewardedCreativeOverTheContinueOfferThenTheLevelRestarts) {
    engine::log::setConsole(false);
    const fs::path dir = fs::temp_directory_path() / ("liftshot-ads-window-" + std::to_string(getpid()));
    const fs::path content = testsupport::adsScenarioContent(dir), data = dir / "data";
    std::string why;
    auto window = windowtest::openAdWindow(data, R"({"latencyMs": [100, 100], "fillRate": 1, "rewardedSeconds": 6,
        "rewardedCloseDelaySeconds": 2, "networks": [{"name": "AppLovin"}]})", why);
    ASSERT_NE(window, nullptr) << why;
    {
        apps::SdkRuntime sdk;
        engine::World world(content.string());
        world.input().setScreenSize(window->width(), window->height());
        std::vector<std::string> problems;
        const apps::AppSettings settings = apps::AppSettings::load(data.string(), content.string(), problems);
        ASSERT_TRUE(problems.empty()) << problems.front();
        ASSERT_TRUE(sdk.start(world, data.string(), settings, {.headless = false, .simulatedClock = true}, &why)) << why;
        platform::desktop::TestCreativeOverlay::create(world, sdk.ads().network());
        engine::Renderer renderer(*window, world.resources());
        Utils::SetStage(1);  // the saw map: the player dies on its fifth pass
        world.loadScene("Game");

        // As the window app runs a frame: the game stands still under a creative.
        auto frames = [&](int n, bool draw) {
            for (int i = 0; i < n; ++i) {
                window->pollEvents(world);
                world.frame(sdk.creativeOnScreen() ? 0.f : 1.f / 60);
                sdk.advance(i % 3 == 2 ? 16 : 17);
                if (draw || i + 1 == n) renderer.draw(world);
                window->present();
            }
        };
        auto stage = [&] {
            GameManager* gm = world.findFirst<GameManager>();
            return gm ? gm->gameStage : GameStage::Ready;
        };
        auto shoot = [&](const char* name) {
            const fs::path shot = dir / name;
            renderer.screenshot(shot.string());
            frames(1, true);
            renderer.screenshots().flush();
            if (const char* keep = std::getenv("LIFTSHOT_AD_SHOTS"))
                fs::copy_file(shot, fs::path(keep) / name, fs::copy_options::overwrite_existing);
            return shot;
        };

        for (int i = 0; i < 40 * 60 && stage() != GameStage::WaitContinue; i += 60) frames(60, true);
        ASSERT_EQ(stage(), GameStage::WaitContinue);
        frames(45, true);  // the offer has opened
        const fs::path offer = shoot("continue-offer.png");

        world.input().queueClick("Hud/WaitContinue/Continue");
        frames(4 * 60, true);  // four seconds into the six-second countdown of the ad
        ASSERT_TRUE(sdk.ads().network().creative().showing);
        const fs::path ad = shoot("rewarded-over-offer.png");
        // The creative's dark panel covers the offer; its blue "Learn more" button sits low.
        Rgb panel = pixel(ad, 0.1f, 0.5f), learnMore = pixel(ad, 0.5f, 0.8f), before = pixel(offer, 0.1f, 0.5f);
        EXPECT_LT(panel.r, 40);
        EXPECT_LT(panel.b, 50);
        EXPECT_GT(learnMore.b, 180);
        EXPECT_LT(learnMore.r, 60);
        EXPECT_NE(before.r + before.g + before.b, panel.r + panel.g + panel.b);

        frames(3 * 60, false);  // the countdown has ended: the player closes the ad
        ASSERT_TRUE(sdk.ads().network().creative().rewardEarned);
        world.input().queueClick("AdsEditorCtr/GiftEditor/Close");
        frames(30, false);  // the reward restarts the level
        EXPECT_FALSE(sdk.ads().network().creative().showing);
        EXPECT_EQ(stage(), GameStage::Ready);
        EXPECT_EQ(Utils::GetStage(), 1);
        EXPECT_EQ(Utils::GetCurrentValueHealth(), 5);
        world.destroyAll();
    }
    engine::Store::instance().close();
    fs::remove_all(dir);
}
