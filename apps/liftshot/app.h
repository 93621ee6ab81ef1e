#pragma once
// The window app: opens the window, runs the world at the frame rate the game asks for (60 a
// second unless it says otherwise), draws every frame, and takes the screenshots asked for.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace liftshot {

struct AppOptions {
    std::string dataDir;
    std::string contentDir;
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool bot = false;
    std::string screenshot;
    // Seconds after start of each screenshot, in order; with several, see `screenshotFile`.
    std::vector<double> screenshotAt{1};
    std::optional<double> quitAfter;
    bool uncapped = false;  // run as fast as possible (measured runs)
    uint64_t seed = 1;      // the world's random generator
    // Every frame steps the game by 1/60 s whatever the wall clock says (repeatable demos and
    // tests); the ad network still keeps the wall clock.
    bool fixedStep = false;
    std::string record;     // write the run's recording here at exit
    std::string summary;    // write the end-of-run JSON summary here at exit
    // Called once the world is set up, before the first frame (the autoplayer joins here).
    std::function<void(engine::World&)> prepareWorld;
};

// The file of screenshot `index` of `count` asked for as `file`: the file itself when there is
// one, else FILE-1.png, FILE-2.png... (FILE's own extension when it has one).
std::string screenshotFile(const std::string& file, size_t index, size_t count);

// Every run keeps its recording (apps/common/recording.h) so that F12 can write a bug report:
// the folder bug-report-N in the data folder with screenshot.png, recording.jsonl (the run so
// far) and log.txt.
// Returns the exit code: 0 after a normal quit, 1 when a screenshot, the recording or the summary
// asked for was not written, 2 when no window can be opened.
int runApp(const AppOptions& options);

}  // namespace liftshot
