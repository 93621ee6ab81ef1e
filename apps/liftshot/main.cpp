// liftshot: the game in a window.
#include <algorithm>
#include <malloc.h>

#include <iostream>

#include <CLI/CLI.hpp>

#include "apps/common/app_paths.h"
#include "apps/liftshot/app.h"
#include "engine/core/log.h"
#include "game/bot/auto_player.h"


// Exits with 0 after a help request, 2 for bad arguments or folders that cannot be opened, and
// otherwise with the code of runApp.
int main(int argc, char** argv) {
    // Mesa's software rasteriser allocates and frees large buffers every frame; with glibc's
    // default thresholds that goes to mmap and back, and frames get several times slower.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    // Freed memory at the top of the heap stays with the process until it exceeds 256 MiB, so
    // later frames can reuse it.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);

    liftshot::AppOptions opt;
    double quitAfter = 0;
    CLI::App app{"liftshot: the game in a window"};
    app.add_option("--data-dir", opt.dataDir, "folder for saves, caches, logs and screenshots");
    app.add_option("--content", opt.contentDir, "content folder");
    app.add_option("--width", opt.width, "window width in pixels")->check(CLI::PositiveNumber);
    app.add_option("--height", opt.height, "window height in pixels")->check(CLI::PositiveNumber);
    app.add_flag("--fullscreen", opt.fullscreen, "fill the screen");
    app.add_flag("--bot", opt.bot, "the autoplayer drives the joystick");
    auto* shot = app.add_option("--screenshot", opt.screenshot, "write a PNG of the window to FILE");
    app.add_option("--screenshot-at", opt.screenshotAt,
                   "seconds after start to take the screenshot; a list (5,20,40) takes one at each, FILE-1, FILE-2, ...")
        ->delimiter(',')
        ->check(CLI::NonNegativeNumber)
        ->needs(shot);
    auto* quit = app.add_option("--quit-after", quitAfter, "quit after this many seconds")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", opt.seed, "seed of the random generator");
    app.add_option("--record", opt.record, "write the run's recording (JSON lines) to FILE at exit, for liftshot-sim --replay");
    app.add_option("--summary", opt.summary, "write the end-of-run JSON summary (as liftshot-sim prints it) to FILE");
    app.add_flag("--fixed-step", opt.fixedStep, "step the game 1/60 s every frame, whatever the wall clock (the ad network keeps it)");
    app.add_flag("--uncapped", opt.uncapped, "do not wait for the next 60 Hz tick (for timing runs)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports help through the same exception as errors; exit prints the text and gives
        // 0 for help, while its various error codes are folded into 2.
        return app.exit(e) == 0 ? 0 : 2;
    }
    // Tests whether the option was given, not its value, so an explicit 0 is passed on and differs
    // from leaving it out.
    if (quit->count()) opt.quitAfter = quitAfter;
    // Times may be given in any order: 40,5,20 becomes 5,20,40.
    std::sort(opt.screenshotAt.begin(), opt.screenshotAt.end());
    // The seed is copied into the function, which runs later, once there is a world to install the
    // autoplayer in.
    if (opt.bot) opt.prepareWorld = [seed = opt.seed](engine::World& world) { AutoPlayer::Install(world, seed); };

    // Has to follow the parse, which may have set both folders.
    if (!apps::openFolders("liftshot", argv[0], opt.dataDir, opt.contentDir)) return 2;
    int code = liftshot::runApp(opt);
    engine::log::closeFile();
    return code;
}
