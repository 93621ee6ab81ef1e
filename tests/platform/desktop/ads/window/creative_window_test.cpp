// The rewarded test creative drawn in a window over the demo scene, closed by a click on its
// close button. LIFTSHOT_AD_SHOT, when set, names where the screenshot is also kept.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "apps/liftshot/demo_scene.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/scene/render_system.h"
#include "engine/ui/ui_system.h"
#include "platform/desktop/ads/creative_overlay.h"
#include "platform/desktop/ads/desktop_ads.h"

namespace fs = std::filesystem;
using namespace platform::desktop;

namespace {

struct Rgb {
    int r, g, b;
};

// Queues a left press and its release at window coordinates. SDL_PushEvent only puts them in SDL's
// queue, so the click has no effect until a later frame calls pollEvents.
void click(engine::Window& window, int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window.sdl());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
}

}  // namespace

TEST(AdCreativeWindow, RewardedCreativeOverTheGameThenClosedByItsButton) {
    std::string why;
    auto window = engine::Window::open({540, 960, false, "ads"}, why);
    ASSERT_NE(window, nullptr) << why;
    engine::registerUiTypes();
    engine::registerRenderTypes();
    // Both latency bounds are 100, so the load time is fixed. The 3 second close delay and 15
    // second length leave a stretch in which the ad is still running but can already be closed.
    AdProfile profile = AdProfile::fromJson({{"latencyMs", {100, 100}}, {"rewardedSeconds", 15}, {"rewardedCloseDelaySeconds", 3},
                                             {"networks", {{{"name", "Google AdMob"}}}}});
    // On the simulated clock, ad time moves only when the test advances the scheduler, so the
    // frame counts below stand for exact times.
    DesktopAds ads(profile, AdScheduler::Clock::Simulated);
    {
        engine::World world;
        world.input().setScreenSize(window->width(), window->height());
        engine::Renderer renderer(*window, world.resources());
        liftshot::loadDemoScene(world, {20, false});
        // One frame is 50 ms for the ad scheduler and 0.05 s for the world. The two steps must
        // stay equal, or the ad and the scene drift apart.
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                ads.network().scheduler().advance(50);
                window->pollEvents(world);
                world.frame(0.05f);
                renderer.draw(world);
                window->present();
            }
        };
        frames(2);  // the demo scene has loaded
        TestCreativeOverlay* overlay = TestCreativeOverlay::create(world, ads.network());
        ads.max().loadRewardedAd("rewarded");
        // 4 frames are 200 ms, enough to cover the 100 ms load latency before the ad is shown.
        frames(4);
        ads.max().showRewardedAd("rewarded");
        frames(80);  // four seconds in: the countdown runs, the close button is up
        ASSERT_TRUE(ads.network().creative().showing);
        ASSERT_TRUE(ads.network().creative().closeVisible);

        const fs::path dir = fs::temp_directory_path() / ("liftshot-ad-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        const fs::path shot = dir / "rewarded.png";
        // The screenshot is requested before a frame is drawn, and flushed before the file is
        // opened.
        renderer.screenshot(shot.string());
        frames(1);
        renderer.screenshots().flush();
        int w = 0, h = 0, n = 0;
        // The final 3 makes stb return three bytes per pixel whatever the PNG holds, which the
        // offsets below rely on.
        unsigned char* px = stbi_load(shot.string().c_str(), &w, &h, &n, 3);
        ASSERT_NE(px, nullptr) << "no PNG at " << shot;
        // Takes fractions of the picture, which must stay below 1. At 540 by 960, at(0.1, 0.5) is
        // column 54 of row 480, byte (480 * 540 + 54) * 3 = 777762.
        auto at = [&](float fx, float fy) {
            const unsigned char* p = px + (int(fy * h) * w + int(fx * w)) * 3;
            return Rgb{p[0], p[1], p[2]};
        };
        Rgb panel = at(0.1f, 0.5f), learnMore = at(0.5f, 0.8f);
        EXPECT_LT(panel.r, 40);
        EXPECT_LT(panel.b, 50);
        EXPECT_GT(learnMore.b, 180);
        EXPECT_LT(learnMore.r, 60);
        stbi_image_free(px);
        if (const char* keep = std::getenv("LIFTSHOT_AD_SHOT")) fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);

        // The close button sits at the top right: a click there ends the ad.
        click(*window, int(540 - 90 * 0.5f), int(90 * 0.5f));
        frames(3);
        EXPECT_FALSE(ads.network().creative().showing);
        // The overlay is still reachable after closing: its object is switched off, not destroyed.
        EXPECT_FALSE(overlay->overlay->gameObject().activeSelf());
        fs::remove_all(dir);
    }
}
