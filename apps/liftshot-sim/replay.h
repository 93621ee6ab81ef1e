#pragma once
// liftshot-sim --replay: plays a window run's recording (apps/common/recording.h) headless, frame
// by frame with the recorded steps, input, focus changes and ad network clock, and prints the
// same summary the window app wrote with --summary.
#include <string>

namespace sim {

struct ReplayOptions {
    std::string file;
    std::string dataDir;  // empty: a fresh folder of its own, removed at the end
    std::string contentDir;
};

// The program's exit code: 0 after the whole recording ran, 2 when the recording, the data
// folder or the content cannot be used (the reason on stderr).
int runReplay(const ReplayOptions& options, const char* argv0);

}  // namespace sim
