#pragma once
// The report page of `liftshot-ads simulate --html`: one self-contained HTML file with the
// record in force, the figures, and four charts drawn by Chart.js (inlined): impressions per
// player by day, app sessions by their count of impressions, the spacing histogram of the
// full-screen formats, and the caps that stopped shows. When the charts are drawn the page sets
// data-charts-rendered on its body to their count, and data-errors to the script errors seen.
#include <string>

#include <nlohmann/json.hpp>

#include "apps/tools/liftshot-ads/ads_simulation.h"

namespace liftshot::tools {

// The charting library was built into the program (scripts/install-deps.sh installs it).
bool reportPageAvailable();
std::string reportPageMissing();

std::string reportPage(const nlohmann::ordered_json& summary, const SimulationTally& tally, const SimulationInput& input);

}  // namespace liftshot::tools
