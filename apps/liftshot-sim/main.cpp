// liftshot-sim: the game headless at a fixed 60 Hz. Prints one JSON summary on exit.
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <CLI/CLI.hpp>

#include "apps/common/app_paths.h"
#include "apps/common/register_types.h"
#include "engine/audio/audio_device.h"
#include "engine/core/content_error.h"
#include "engine/core/input_script.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/bot/auto_player.h"
#include "game/level/map_import.h"
#include "sim_game.h"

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
    app.add_option("--max-seconds", opt.maxSeconds, "stop after this many game seconds")->check(CLI::PositiveNumber);
    app.add_option("--width", opt.width, "screen width in pixels for scripts")->check(CLI::PositiveNumber);
    app.add_option("--height", opt.height, "screen height in pixels for scripts")->check(CLI::PositiveNumber);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    if (!until.empty())
        opt.until = until == "completed" ? sim::Until::Completed : until == "over" ? sim::Until::Over : sim::Until::Any;

    if (!apps::openFolders("liftshot-sim", argv[0], opt.dataDir, opt.contentDir)) return 2;
    // Standard output carries only the summary; the log lines are in it and in log.txt.
    engine::log::setConsole(false);
    engine::log::Capture capture;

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
    engine::World world(opt.contentDir);
    registerMapImporter(world.resources());  // maps are written as text: "Level/Stage 3" is Level/Stage 3.map
    world.random().seed(opt.seed);
    world.input().setScreenSize(opt.width, opt.height);
    bool hasGameScene = std::filesystem::exists(std::filesystem::path(opt.contentDir) / "Scenes" / "Game.json");
    auto game = hasGameScene ? sim::makeLiftshotGame() : sim::makeDemoGame();
    constexpr float kStep = 1.f / 60.f;
    const auto maxFrames = static_cast<uint64_t>(opt.maxSeconds * 60.0 + 0.5);
    uint64_t frames = 0;
    // Created before the game so that it sees the first frame of play.
    if (opt.bot) AutoPlayer::Install(world, opt.seed);
    try {
        game->start(world, opt);
        while (frames < maxFrames) {
            script.feed(world.input(), world.time().time + kStep);
            world.frame(kStep);
            ++frames;
            if (opt.until && game->reached(*opt.until)) break;
        }
    } catch (const engine::ContentError& e) {
        std::cerr << "liftshot-sim: content error: " << e.what() << "\n";
        return 2;
    }

    engine::Json summary;
    summary["frames"] = frames;
    summary["seconds"] = static_cast<double>(frames) / 60.0;
    game->summarize(summary);
    summary["log"] = capture.lines();
    std::cout << summary.dump() << std::endl;
    engine::log::closeFile();
    return 0;
}
