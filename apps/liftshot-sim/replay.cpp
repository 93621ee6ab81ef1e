#include "replay.h"

#include <stdlib.h>

#include <filesystem>
#include <iostream>

#include "apps/common/app_paths.h"
#include "apps/common/recording.h"
#include "apps/common/register_types.h"
#include "apps/common/run_summary.h"
#include "apps/common/sdk_runtime.h"
#include "engine/audio/audio_device.h"
#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/store.h"
#include "game/bot/auto_player.h"
#include "game/level/map_import.h"
#include "platform/desktop/ads/creative_overlay.h"

namespace sim {
namespace {

namespace fs = std::filesystem;

// The replay's own data folder when none is given: the recording brings the saved data.
struct ScratchFolder {
    std::string path;
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path.empty()) fs::remove_all(path, ignored);
    }
};

int fail(const std::string& what) {
    std::cerr << "liftshot-sim: replay: " << what << "\n";
    return 2;
}

}  // namespace

int runReplay(const ReplayOptions& options, const char* argv0) {
    apps::Recording recording;
    try {
        recording = apps::Recording::load(options.file);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    const apps::RecordingHeader& header = recording.header;
    if (header.scene.empty()) return fail(options.file + ": recorded in the window's demo scene, which only the window has");

    ScratchFolder scratch;
    std::string dataDir = options.dataDir, contentDir = options.contentDir;
    if (dataDir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "liftshot-replay-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return fail("cannot make a data folder in " + fs::temp_directory_path().string());
        dataDir = scratch.path = pattern;
    }
    if (!apps::openFolders("liftshot-sim", argv0, dataDir, contentDir)) return 2;
    if (!fs::exists(fs::path(contentDir) / "Scenes" / (header.scene + ".json")))
        return fail(options.file + ": the content " + contentDir + " has no scene \"" + header.scene + "\"");
    apps::AppSettings settings;
    try {
        settings = apps::replaySettings(header, dataDir);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    apps::restoreStore(header.store, engine::Store::instance());

    // Standard output carries only the summary; the log lines are in it and in log.txt.
    engine::log::setConsole(false);
    engine::audio::useSilentDevice();
    apps::registerAllTypes();
    apps::SdkRuntime sdk;  // outlives the world: the SDK's objects go before the networks they use
    engine::World world(contentDir);
    registerMapImporter(world.resources());
    world.random().seed(header.seed);
    world.input().setScreenSize(header.width, header.height);
    // As the window app starts: the summary's log from the SDK's start on.
    engine::log::Capture capture;
    std::string why;
    if (!sdk.start(world, dataDir, settings,
                   {.headless = false,
                    .simulatedClock = true,
                    .clockStartMs = header.clockStartMs,
                    .device = apps::replayDevice(header)}, &why))
        return fail("data folder " + dataDir + ": " + why);
    platform::desktop::TestCreativeOverlay::create(world, sdk.ads().network());
    // A remote configuration from a web address is not fetched again: its recorded answer
    // comes at its frame.
    sdk.remoteConfig().replayAnswers();
    world.loadScene(header.scene);
    if (header.bot) AutoPlayer::Install(world, header.seed);

    double seconds = 0;
    uint64_t frames = 0;
    bool diverged = false;
    try {
        for (const apps::RecordedFrame& frame : recording.frames) {
            apps::playBeforeFrame(
                frame, world.input(), [&](bool focused) {
                    world.applicationPause(!focused);
                    sdk.focusChanged(focused);
                },
                [&](int64_t ms) { sdk.advance(ms); },
                [&](const apps::RecordedEvent& answer) { sdk.remoteConfig().replayAnswer(answer.down, answer.text); });
            // The window holds the game while a creative covers it; a step that disagrees
            // means this run has gone another way than the recording.
            if (!diverged && (frame.dt > 0) == sdk.creativeOnScreen()) {
                diverged = true;
                std::cerr << "liftshot-sim: replay: frame " << frames + 1 << ": the recording "
                          << (frame.dt > 0 ? "ran the game under a creative" : "held the game with no creative")
                          << "; the replay no longer follows it\n";
            }
            world.frame(frame.dt);
            seconds += frame.dt;
            ++frames;
        }
    } catch (const engine::ContentError& e) {
        return fail(std::string("content error: ") + e.what());
    }
    engine::log::removeSink(&capture);
    const engine::Json summary = apps::runSummary(
        frames, seconds, [&](engine::Json& out) { apps::addGameFields(world, out); }, capture);
    std::cout << engine::json::write(summary) << std::endl;
    world.destroyAll();
    engine::log::closeFile();
    return diverged ? 1 : 0;
}

}  // namespace sim
