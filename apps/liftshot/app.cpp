#include "apps/liftshot/app.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>
#include <vector>

#include "apps/common/recording.h"
#include "apps/common/register_types.h"
#include "apps/common/run_summary.h"
#include "apps/common/sdk_runtime.h"
#include "apps/liftshot/demo_scene.h"
#include "engine/audio/audio_device.h"
#include "engine/audio_mixer/mixer_device.h"
#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/scene/render_system.h"
#include "engine/storage/store.h"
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

namespace {

// Writes bug-report-N into the data folder: a screenshot of this frame, the recording so far and
// the log so far. False (logged) when the folder or a file cannot be written.
bool writeBugReport(const std::string& dataDir, int number, const apps::Recorder& recorder, engine::Renderer& renderer) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(dataDir) / ("bug-report-" + std::to_string(number));
    std::error_code error;
    fs::create_directories(folder, error);
    std::string why;
    if (error || !recorder.write((folder / "recording.jsonl").string(), &why)) {
        engine::log::error("bug report: " + (error ? folder.string() + ": " + error.message() : why));
        return false;
    }
    fs::copy_file(fs::path(dataDir) / "log.txt", folder / "log.txt", fs::copy_options::overwrite_existing, error);
    if (error) {
        engine::log::error("bug report: " + (folder / "log.txt").string() + ": " + error.message());
        return false;
    }
    renderer.screenshot((folder / "screenshot.png").string());
    engine::log::info("bug report: " + folder.string());
    return true;
}

// A broken map or template stops the game with its file, place and problem, rather than
// playing on without it.
void reportContentError(const engine::ContentError& e) {
    engine::log::error(std::string("content error: ") + e.what());
    std::cerr << "liftshot: content error: " << e.what() << "\n";
}

bool writeSummary(const std::string& file, const engine::Json& summary) {
    std::ofstream out(file, std::ios::trunc);
    out << engine::json::write(summary) << "\n";
    out.close();
    if (!out) engine::log::error("summary: " + file + ": cannot be written");
    return static_cast<bool>(out);
}

}  // namespace

int runApp(const AppOptions& opt) {
    std::string why;
    auto window = engine::Window::open({opt.width, opt.height, opt.fullscreen, "Liftshot"}, why);
    if (!window) {
        std::cerr << "liftshot: " << why << "; it needs a display (set DISPLAY, or run it under xvfb-run)\n";
        return 2;
    }
    engine::audio::installMixerDevice();  // the window sounds; headless programs stay silent
    engine::audio::device();  // opened now, so that a device that fails is logged before the run's summary starts
    apps::registerAllTypes();
    apps::SdkRuntime sdk;  // outlives the world: the SDK's objects go before the networks they use
    engine::World world(opt.contentDir);
    registerMapImporter(world.resources());  // maps are written as text: "Level/Stage 3" is Level/Stage 3.map
    world.random().seed(opt.seed);
    world.input().setScreenSize(window->width(), window->height());
    std::vector<std::string> settingsProblems;
    const apps::AppSettings settings = apps::AppSettings::load(opt.dataDir, opt.contentDir, settingsProblems);
    for (const std::string& problem : settingsProblems) {
        std::cerr << "liftshot: settings: " << problem << "\n";
        engine::log::warn("settings: " + problem);
    }
    // The summary's log: what the game and the SDK write from here on (the drawing's own lines
    // are left out, as a headless replay draws nothing).
    engine::log::Capture capture;
    apps::RecordingHeader header;
    header.seed = opt.seed;
    header.bot = opt.bot;
    header.width = window->width();
    header.height = window->height();
    header.store = apps::storeSnapshot(engine::Store::instance());
    apps::keepSettings(settings, header);
    // The network's clock is moved by the loop, by the wall time between frames, so that its
    // callbacks fall between the same frames when the recording is played back.
    if (!sdk.start(world, opt.dataDir, settings, {.headless = false, .simulatedClock = true}, &why)) {
        std::cerr << "liftshot: data folder " << opt.dataDir << ": " << why << "\n";
        return 2;
    }
    header.clockStartMs = sdk.clockStartMs();
    header.country = sdk.device().country;
    header.language = sdk.device().language;
    header.systemMemoryMB = sdk.device().systemMemoryMB.value_or(0);
    platform::desktop::TestCreativeOverlay::create(world, sdk.ads().network());
    engine::Renderer renderer(*window, world.resources());
    // The title screen when the content has the game; the demo scene otherwise.
    const std::string title(titleScene);
    if (std::filesystem::exists(std::filesystem::path(opt.contentDir) / "Scenes" / (title + ".json"))) {
        try {
            world.loadScene(title);
        } catch (const engine::ContentError& e) {
            reportContentError(e);
            return 2;
        }
    } else {
        header.scene.clear();  // the window's own demo: no replay plays it
        loadDemoScene(world, {60, opt.bot});
    }
    if (opt.prepareWorld) opt.prepareWorld(world);
    apps::Recorder recorder(header);
    sdk.remoteConfig().setAnswerListener([&recorder](bool ok, const std::string& bodyOrError) { recorder.remoteAnswered(ok, bodyOrError); });

    const auto start = Clock::now();
    auto last = start;
    int64_t networkMs = 0;
    double gameSeconds = 0;
    size_t shotsTaken = 0;
    int f12Count = 0, screenshotsAsked = 0;
    bool reportsWritten = true, contentBroken = false;
    // The frame budget is about play: the splash, menus and loading cover draw no map and would
    // only pull the figures down.
    std::vector<double> mapFrameMs;
    mapFrameMs.reserve(4096);
    size_t frames = 0;
    bool drawn = false;
    int mostMapCalls = 0, mostHudCalls = 0;
    for (;;) {
        const auto frameStart = Clock::now();
        const double elapsed = std::chrono::duration<double>(frameStart - start).count();
        float dt = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        dt = opt.fixedStep ? 1.f / 60 : std::clamp(dt, 0.f, 0.1f);  // a stall (dragging the window) must not fling things
        const int64_t networkNow = std::chrono::duration_cast<std::chrono::milliseconds>(frameStart - start).count();
        if (networkNow > networkMs) {  // a replay moves the clock by the same steps
            sdk.advance(networkNow - networkMs);
            recorder.networkMoved(networkNow - networkMs);
            networkMs = networkNow;
        }

        const auto queued = apps::Recorder::mark(world.input());
        const bool wasFocused = window->focused();
        if (!window->pollEvents(world) || world.quitRequested()) break;
        recorder.takeEvents(world.input(), queued);
        if (window->focused() != wasFocused) {
            recorder.focusChanged(window->focused());
            sdk.focusChanged(window->focused());
        }
        // In the background the game stands still, as a phone stops an app it does not show; a
        // test creative covering the game holds it too, while the creative itself runs.
        if (window->focused()) {
            const float step = sdk.creativeOnScreen() ? 0.f : dt;
            try {
                world.frame(step);
            } catch (const engine::ContentError& e) {
                reportContentError(e);
                contentBroken = true;
                break;
            }
            recorder.endFrame(step);
            gameSeconds += step;
        }
        // The frame drawn last time is shown now, not before this frame's update: the rasteriser's
        // threads drew it while the game moved on, rather than the game waiting for them.
        if (drawn) window->present();
        engine::log::removeSink(&capture);
        renderer.draw(world);
        engine::log::addSink(&capture);
        drawn = true;
        if (window->takeScreenshotRequest()) {
            ++screenshotsAsked;
            reportsWritten = writeBugReport(opt.dataDir, ++f12Count, recorder, renderer) && reportsWritten;
        }
        if (!opt.screenshot.empty() && shotsTaken < opt.screenshotAt.size() && elapsed >= opt.screenshotAt[shotsTaken]) {
            renderer.screenshot(screenshotFile(opt.screenshot, shotsTaken, opt.screenshotAt.size()));
            ++shotsTaken;
        }
        const auto frameEnd = Clock::now();
        ++frames;
        if (const engine::RenderStats& s = world.system<engine::RenderSystem>().stats; s.meshDrawCalls > 0) {
            mapFrameMs.push_back(std::chrono::duration<double, std::milli>(frameEnd - frameStart).count());
            mostMapCalls = std::max(mostMapCalls, s.meshDrawCalls);
            mostHudCalls = std::max(mostHudCalls, s.uiDrawCalls);
        }
        if (opt.quitAfter && elapsed >= *opt.quitAfter) break;
        // The frame rate the game asks for (60 unless it says otherwise).
        const int fps = world.time().targetFrameRate > 0 ? world.time().targetFrameRate : 60;
        if (!opt.uncapped) std::this_thread::sleep_until(frameStart + std::chrono::microseconds(1000000 / fps));
    }
    renderer.screenshots().flush();
    int code = contentBroken ? 2 : reportsWritten ? 0 : 1;
    if (!opt.screenshot.empty() && shotsTaken < opt.screenshotAt.size()) {
        engine::log::error("screenshot: not taken, the run ended before " + std::to_string(opt.screenshotAt[shotsTaken]) +
                           " s");
        code = std::max(code, 1);
    }
    if (renderer.screenshots().written() < screenshotsAsked + static_cast<int>(shotsTaken))
        code = std::max(code, 1);  // the writer logged why
    engine::log::removeSink(&capture);
    if (!opt.summary.empty()) {
        const engine::Json summary = apps::runSummary(
            recorder.frames(), gameSeconds, [&](engine::Json& out) { apps::addGameFields(world, out); }, capture);
        if (!writeSummary(opt.summary, summary)) code = std::max(code, 1);
    }
    if (!opt.record.empty() && !recorder.write(opt.record, &why)) {
        engine::log::error("recording: " + why);
        code = std::max(code, 1);
    }
    char line[240];
    std::snprintf(line, sizeof line,
                  "liftshot: %zu frames, %zu with the map: frame time median %.2f ms, 95th percentile %.2f ms; "
                  "draw calls at most: map %d, HUD %d",
                  frames, mapFrameMs.size(), percentile(mapFrameMs, 0.5), percentile(mapFrameMs, 0.95), mostMapCalls,
                  mostHudCalls);
    engine::log::info(line);
    world.destroyAll();
    return code;
}

}  // namespace liftshot
