#pragma once
// What the headless runner runs: it sets the game up in a world, says whether the run's goal is
// reached, and adds the game's fields to the summary.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/content_error.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

namespace sim {

enum class Until { Completed, Over, Any };

struct Options {
    std::string dataDir;
    std::string contentDir;
    uint64_t seed = 1;
    std::optional<int> map;
    std::string script;
    bool bot = false;
    std::optional<Until> until;
    double maxSeconds = 60;
    // Seconds of the run (frames at 60 Hz, ads or not) at which the app goes to the background
    // and straight back to the front: the plug-in's app-open moments. In ascending order.
    std::vector<double> returnsToFront;
    int width = 1080;
    int height = 1920;
};

class SimGame {
public:
    virtual ~SimGame() = default;
    virtual void start(engine::World& world, const Options& options) = 0;
    virtual bool reached(Until until) const = 0;
    virtual void summarize(engine::Json& out) const = 0;
    // A content fault that the game itself works around for players (a missing map), which a
    // headless run reports instead.
    virtual std::optional<engine::ContentError> contentFault() const { return std::nullopt; }
};

// The game: the content's scene "Game".
std::unique_ptr<SimGame> makeLiftshotGame();
// The demo scene that runs when the content has no scene "Game".
std::unique_ptr<SimGame> makeDemoGame();

}  // namespace sim
