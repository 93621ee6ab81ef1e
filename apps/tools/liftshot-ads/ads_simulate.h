#pragma once
// `liftshot-ads simulate FILE [--country CC] [--players N] [--days D] [--seed S] [--html OUT]`:
// runs the simulation of ads_simulation.h on a remote-configuration file and prints one JSON
// object: "country", "record" (the region record in force), "players", "days", "formats" (per
// format "perPlayerDay" {"mean", "p50", "p90", "max"}, and for the full-screen formats
// "minSpacingSeconds" and "medianSpacingSeconds", null without two ads in a session), "capsHit"
// (show requests each cap stopped) and "revenuePerPlayerDay" (USD, {"mean", "p50", "p90", "max"}).
// --html also writes the report page (report_page.h).
#include <cstdint>
#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/tools/liftshot-ads/ads_simulation.h"

namespace liftshot::tools {

struct SimulateArgs {
    std::string file;
    std::string country = "default";
    int players = 100;
    int days = 7;
    uint64_t seed = 1;
    std::string html;        // the report page to write; empty: none
    std::string contentDir;  // where the player model's figures and the test network's profile are
};

// The exit code: 0 done, 1 when a file cannot be read or written or the policy does not parse,
// 2 for a bad argument. Problems go to `err`, one line each, naming the file or the argument.
int simulateAdsCommand(const SimulateArgs& args, std::ostream& out, std::ostream& err);

nlohmann::ordered_json simulationSummary(const SimulationInput& input, const SimulationTally& tally);

}  // namespace liftshot::tools
