// liftshot-sim: the game headless at a fixed 60 Hz. Prints one JSON summary on exit.
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>

#include <CLI/CLI.hpp>

#include "apps/common/app_paths.h"
#include "apps/common/register_types.h"
#include "apps/common/run_summary.h"
#include "apps/common/sdk_runtime.h"
#include "engine/audio/audio_device.h"
#include "engine/core/content_error.h"
#include "engine/core/input_script.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/json/json.h"
#include "game/bot/auto_player.h"
#include "game/level/map_import.h"
#include "replay.h"
#include "sim_game.h"

namespace {

// SIGTERM or SIGINT ends the run between frames (or before the first, when it comes during the
// start): the last frame's saves are already written through, and the summary is still printed.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void onStopSignal(int signal) { stopSignal = signal; }

void installStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    sim::Options opt;
    CLI::App app{"liftshot-sim: the game headless at a fixed 60 Hz"};
    std::string until;
    app.add_option("--data-dir", opt.dataDir, "folder for saves, caches and logs");
    app.add_option("--content", opt.contentDir, "content folder");
    app.add_option("--seed", opt.seed, "seed of the random generator");
    app.add_option("--map", opt.map, "map number to play");
    app.add_option("--script", opt.script, "input script file")->check(CLI::ExistingFile);
    app.add_flag("--bot", opt.bot, "the autoplayer drives the joystick");
    app.add_option("--until", until, "stop when the level is completed, over, or either")
        ->check(CLI::IsMember({"completed", "over", "any"}));
    // Within a day of game time; nan and infinity would never end the run or never come.
    auto gameSeconds = [](bool zeroAllowed) {
        return CLI::Validator(
            [zeroAllowed](std::string& text) -> std::string {
                double s = 0;
                if (!CLI::detail::lexical_cast(text, s) || !((zeroAllowed ? s >= 0 : s > 0) && s <= 86400))
                    return std::string("expected game seconds ") + (zeroAllowed ? "from 0" : "above 0") +
                           " and at most 86400, got " + text;
                return {};
            },
            "SECONDS");
    };
    app.add_option("--max-seconds", opt.maxSeconds, "stop after this many game seconds")->check(gameSeconds(false));
    app.add_option("--width", opt.width, "screen width in pixels for scripts")->check(CLI::PositiveNumber);
    app.add_option("--height", opt.height, "screen height in pixels for scripts")->check(CLI::PositiveNumber);
    app.add_option("--return-to-front", opt.returnsToFront,
                   "seconds of the run at which the app leaves and comes back to the front (repeatable)")
        ->check(gameSeconds(true));
    std::string replay;
    app.add_option("--replay", replay, "play a recording of `liftshot --record` to its end")
        ->check(CLI::ExistingFile)
        ->excludes("--seed", "--map", "--script", "--bot", "--until", "--max-seconds", "--width", "--height",
                  "--return-to-front");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    if (!replay.empty()) return sim::runReplay({replay, opt.dataDir, opt.contentDir}, argv[0]);
    std::sort(opt.returnsToFront.begin(), opt.returnsToFront.end());
    if (!until.empty())
        opt.until = until == "completed" ? sim::Until::Completed : until == "over" ? sim::Until::Over : sim::Until::Any;

    installStopSignals();
    if (!apps::openFolders("liftshot-sim", argv[0], opt.dataDir, opt.contentDir)) return 2;
    // Standard output carries only the summary; the log lines are in it and in log.txt.
    engine::log::setConsole(false);
    // The summary carries the first 100,000 lines (log.txt has them all) and counts the rest.
    engine::log::Capture capture(100000);

    engine::InputScript script;
    try {
        if (!opt.script.empty()) script = engine::InputScript::load(opt.script);
    } catch (const std::exception& e) {
        std::cerr << "liftshot-sim: " << e.what() << "\n";
        return 2;
    }

    // Headless: sound plays on the silent device, which keeps what played.
    engine::audio::useSilentDevice();
    apps::registerAllTypes();
    apps::SdkRuntime sdk;  // outlives the world: the SDK's objects go before the networks they use
    engine::World world(opt.contentDir);
    registerMapImporter(world.resources());  // maps are written as text: "Level/Stage 3" is Level/Stage 3.map
    world.random().seed(opt.seed);
    world.input().setScreenSize(opt.width, opt.height);
    std::vector<std::string> settingsProblems;
    const apps::AppSettings settings = apps::AppSettings::load(opt.dataDir, opt.contentDir, settingsProblems);
    // Standard output is the summary's: the problems go to the log, which the summary carries.
    for (const std::string& problem : settingsProblems) engine::log::warn("settings: " + problem);
    std::string why;
    if (!sdk.start(world, opt.dataDir, settings, {.headless = true, .simulatedClock = true}, &why)) {
        std::cerr << "liftshot-sim: data folder " << opt.dataDir << ": " << why << "\n";
        return 2;
    }
    bool hasGameScene = std::filesystem::exists(std::filesystem::path(opt.contentDir) / "Scenes" / "Game.json");
    auto game = hasGameScene ? sim::makeLiftshotGame() : sim::makeDemoGame();
    constexpr float kStep = 1.f / 60.f;
    const auto maxFrames = static_cast<uint64_t>(opt.maxSeconds * 60.0 + 0.5);
    uint64_t frames = 0;
    uint64_t lastRunningFrame = 0;  // the last frame whose time scale was above 0
    // Created before the game so that it sees the first frame of play.
    if (opt.bot) AutoPlayer::Install(world, opt.seed);
    try {
        game->start(world, opt);
        size_t nextReturn = 0;
        while (frames < maxFrames && !stopSignal) {
            if (nextReturn < opt.returnsToFront.size() && frames >= opt.returnsToFront[nextReturn] * 60.0) {
                ++nextReturn;
                world.applicationPause(true);
                sdk.focusChanged(false);
                world.applicationPause(false);
                sdk.focusChanged(true);
            }
            script.feed(world.input(), world.time().time + kStep);
            // The ad network's clock keeps pace with the frames; a creative on screen holds the game.
            world.frame(sdk.creativeOnScreen() ? 0.f : kStep);
            ++frames;
            if (!world.time().paused()) lastRunningFrame = frames;
            sdk.advance(static_cast<int64_t>(frames * 1000 / 60) - static_cast<int64_t>((frames - 1) * 1000 / 60));
            if (auto fault = game->contentFault()) throw *fault;
            if (opt.until && game->reached(*opt.until)) break;
        }
    } catch (const engine::ContentError& e) {
        std::cerr << "liftshot-sim: content error: " << e.what() << "\n";
        return 2;
    }

    engine::Json summary = apps::runSummary(
        frames, static_cast<double>(frames) / 60.0,
        [&](engine::Json& out) {
            game->summarize(out);
            // How long game time has stood still at the end: a hit-stop's frames, or a hold never let go.
            out["stoppedSeconds"] = static_cast<double>(frames - lastRunningFrame) / 60.0;
        },
        capture);
    if (stopSignal) summary["signal"] = stopSignal == SIGTERM ? "SIGTERM" : "SIGINT";
    std::cout << engine::json::write(summary) << std::endl;
    engine::log::closeFile();
    return stopSignal ? 128 + stopSignal : 0;
}
