#include "apps/liftshot/app.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>
#include <vector>

#include "apps/common/register_types.h"
#include "apps/common/sdk_runtime.h"
#include "apps/liftshot/demo_scene.h"
#include "engine/audio_mixer/mixer_device.h"
#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/scene/render_system.h"
#include "engine/ui/ui_system.h"
#include "game/level/map_import.h"
#include "platform/desktop/ads/creative_overlay.h"

namespace liftshot {

using Clock = std::chrono::steady_clock;

namespace {

constexpr std::string_view titleScene = "Title";

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

}  // namespace

std::string screenshotFile(const std::string& file, size_t index, size_t count) {
    if (count == 1) return file;
    std::filesystem::path path(file);
    const std::string extension = path.has_extension() ? path.extension().string() : ".png";
    return (path.parent_path() / (path.stem().string() + "-" + std::to_string(index + 1) + extension)).string();
}

int runApp(const AppOptions& opt) {
    std::string why;
    auto window = engine::Window::open({opt.width, opt.height, opt.fullscreen, "Liftshot"}, why);
    if (!window) {
        std::cerr << "liftshot: " << why << "; it needs a display (set DISPLAY, or run it under xvfb-run)\n";
        return 2;
    }
    engine::audio::installMixerDevice();  // the window sounds; headless programs stay silent
    apps::registerAllTypes();
    apps::SdkRuntime sdk;  // outlives the world: the SDK's objects go before the networks they use
    engine::World world(opt.contentDir);
    registerMapImporter(world.resources());  // maps are written as text: "Level/Stage 3" is Level/Stage 3.map
    world.input().setScreenSize(window->width(), window->height());
    std::vector<std::string> settingsProblems;
    const apps::AppSettings settings = apps::AppSettings::load(opt.dataDir, opt.contentDir, settingsProblems);
    for (const std::string& problem : settingsProblems) {
        std::cerr << "liftshot: settings: " << problem << "\n";
        engine::log::warn("settings: " + problem);
    }
    if (!sdk.start(world, opt.dataDir, settings, {.headless = false, .simulatedClock = false}, &why)) {
        std::cerr << "liftshot: data folder " << opt.dataDir << ": " << why << "\n";
        return 2;
    }
    platform::desktop::TestCreativeOverlay::create(world, sdk.ads().network());
    engine::Renderer renderer(*window, world.resources());
    // The title screen when the content has the game; the demo scene otherwise.
    const std::string title(titleScene);
    if (std::filesystem::exists(std::filesystem::path(opt.contentDir) / "Scenes" / (title + ".json")))
        world.loadScene(title);
    else
        loadDemoScene(world, {60, opt.bot});
    if (opt.prepareWorld) opt.prepareWorld(world);

    const auto start = Clock::now();
    auto last = start;
    size_t shotsTaken = 0;
    int f12Count = 0;
    std::vector<double> frameMs;
    frameMs.reserve(4096);
    for (;;) {
        const auto frameStart = Clock::now();
        const double elapsed = std::chrono::duration<double>(frameStart - start).count();
        float dt = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        dt = std::clamp(dt, 0.f, 0.1f);  // a stall (dragging the window) must not fling things

        if (!window->pollEvents(world) || world.quitRequested()) break;
        // In the background the game stands still, as a phone stops an app it does not show; a
        // test creative covering the game holds it too, while the creative itself runs.
        try {
            if (window->focused()) world.frame(sdk.creativeOnScreen() ? 0.f : dt);
        } catch (const engine::ContentError& e) {
            // A broken map or template stops the game with its file, place and problem, rather
            // than playing on without it.
            engine::log::error(std::string("content error: ") + e.what());
            std::cerr << "liftshot: content error: " << e.what() << "\n";
            return 2;
        }
        renderer.draw(world);
        if (window->takeScreenshotRequest()) {
            auto file = std::filesystem::path(opt.dataDir) / ("screenshot-" + std::to_string(++f12Count) + ".png");
            renderer.screenshot(file.string());
        }
        if (!opt.screenshot.empty() && shotsTaken < opt.screenshotAt.size() && elapsed >= opt.screenshotAt[shotsTaken]) {
            renderer.screenshot(screenshotFile(opt.screenshot, shotsTaken, opt.screenshotAt.size()));
            ++shotsTaken;
        }
        window->present();
        const auto frameEnd = Clock::now();
        frameMs.push_back(std::chrono::duration<double, std::milli>(frameEnd - frameStart).count());
        if (opt.quitAfter && elapsed >= *opt.quitAfter) break;
        // The frame rate the game asks for (60 unless it says otherwise).
        const int fps = world.time().targetFrameRate > 0 ? world.time().targetFrameRate : 60;
        if (!opt.uncapped) std::this_thread::sleep_until(frameStart + std::chrono::microseconds(1000000 / fps));
    }
    renderer.screenshots().flush();
    int code = 0;
    if (!opt.screenshot.empty() && shotsTaken < opt.screenshotAt.size()) {
        engine::log::error("screenshot: not taken, the run ended before " + std::to_string(opt.screenshotAt[shotsTaken]) +
                           " s");
        code = 1;
    }
    if (renderer.screenshots().written() < f12Count + static_cast<int>(shotsTaken)) code = 1;  // the writer logged why
    const engine::RenderStats& s = world.system<engine::RenderSystem>().stats;
    char line[200];
    std::snprintf(line, sizeof line,
                  "liftshot: %zu frames, frame time median %.2f ms, 95th percentile %.2f ms; draw calls: map %d, HUD %d",
                  frameMs.size(), percentile(frameMs, 0.5), percentile(frameMs, 0.95), s.meshDrawCalls, s.uiDrawCalls);
    engine::log::info(line);
    world.destroyAll();
    return code;
}

}  // namespace liftshot
