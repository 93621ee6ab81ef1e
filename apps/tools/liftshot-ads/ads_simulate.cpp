/*
 * Runs the ads simulation for one country and turns its tally into a JSON summary and, on request,
 * an HTML page. simulateAdsCommand checks the arguments, then the policy file, then loads the
 * player model and the ad network profile; only when all of that holds does it simulate.
 * simulationSummary reduces the tally's raw lists to means, ranks and spacings, and both outputs
 * are made from that one summary. Arguments out of range return 2, while a file that fails or a
 * simulation that throws returns 1.
 */
#include "apps/tools/liftshot-ads/ads_simulate.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <ostream>

#include "apps/tools/liftshot-ads/ads_lint.h"
#include "apps/tools/liftshot-ads/report_page.h"
#include "engine/core/log.h"

namespace liftshot::tools {
namespace {

// Together these two limits would still allow 36.5 million player-days, hence the third one.
constexpr int kMaxPlayers = 100'000;
constexpr int kMaxDays = 365;
constexpr int64_t kMaxPlayerDays = 1'000'000;  // the figures keep one entry per player-day

// The value at the nearest rank of `share` (0..1) of sorted values.
double rankOf(const std::vector<double>& sorted, double share) {
    // Of 5 sorted values, share 0.5 gives rank 3 and share 0.9 rank 5. The clamp below turns rank
    // 0 into 1, but the list must not be empty; the callers test that first.
    const size_t rank = static_cast<size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

// Rounded for reading: 4 significant decimals are more than the model knows.
double round4(double v) { return std::round(v * 1e4) / 1e4; }

template <class T>
nlohmann::ordered_json distribution(const std::vector<T>& values) {
    // Works on a sorted copy in doubles, so the caller's list keeps its order and integer counts
    // get a fractional mean.
    std::vector<double> sorted(values.begin(), values.end());
    if (sorted.empty()) return {{"mean", 0}, {"p50", 0}, {"p90", 0}, {"max", 0}};
    std::sort(sorted.begin(), sorted.end());
    const double mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
    return {{"mean", round4(mean)}, {"p50", round4(rankOf(sorted, 0.5))}, {"p90", round4(rankOf(sorted, 0.9))},
            {"max", round4(sorted.back())}};
}

// Lowercases the caller's string in place, so "US" goes on as "us" and "Default" is accepted too.
// The unsigned char matters: tolower and isalpha are undefined for negative values.
bool validCountry(std::string& country) {
    std::transform(country.begin(), country.end(), country.begin(), [](unsigned char c) { return std::tolower(c); });
    return country == "default" ||
           (country.size() == 2 && std::isalpha(static_cast<unsigned char>(country[0])) &&
            std::isalpha(static_cast<unsigned char>(country[1])));
}

}  // namespace

nlohmann::ordered_json simulationSummary(const SimulationInput& input, const SimulationTally& tally) {
    nlohmann::ordered_json j;
    j["country"] = input.country;
    j["record"] = tally.record;
    j["players"] = input.players;
    j["days"] = input.days;
    nlohmann::ordered_json formats;
    for (int f = 0; f < kFormatCount; ++f) {
        nlohmann::ordered_json format;
        format["perPlayerDay"] = distribution(tally.perPlayerDay[f]);
        if (f == kInterstitial || f == kRewarded) {
            std::vector<double> spacing = tally.spacingSeconds[f];
            std::sort(spacing.begin(), spacing.end());
            // With no spacing to measure the value is null, since a 0 would read as two ads shown
            // back to back. The list is sorted, so its front is the smallest gap.
            format["minSpacingSeconds"] = spacing.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(round4(spacing.front()));
            format["medianSpacingSeconds"] = spacing.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(round4(rankOf(spacing, 0.5)));
        }
        formats[kFormatNames[f]] = format;
    }
    j["formats"] = formats;
    // Made an object explicitly so that a run without any cap hit prints {} and not null.
    nlohmann::ordered_json caps = nlohmann::ordered_json::object();
    for (const auto& [key, count] : tally.capsHit) caps[key] = count;
    j["capsHit"] = caps;
    j["revenuePerPlayerDay"] = distribution(tally.revenuePerPlayerDay);
    return j;
}

int simulateAdsCommand(const SimulateArgs& args, std::ostream& out, std::ostream& err) {
    SimulationInput input;
    input.country = args.country;
    if (!validCountry(input.country)) {
        err << "--country " << args.country << ": expected a two-letter country code or \"default\"\n";
        return 2;
    }
    if (args.players < 1 || args.players > kMaxPlayers) {
        err << "--players " << args.players << ": expected 1 to " << kMaxPlayers << "\n";
        return 2;
    }
    if (args.days < 1 || args.days > kMaxDays) {
        err << "--days " << args.days << ": expected 1 to " << kMaxDays << "\n";
        return 2;
    }
    // 10,000 players for 100 days is just allowed; one day more is refused.
    if (static_cast<int64_t>(args.players) * args.days > kMaxPlayerDays) {
        err << "--players " << args.players << " --days " << args.days << ": at most " << kMaxPlayerDays
            << " player-days\n";
        return 2;
    }
    engine::log::setConsole(false);
    mygame::sdk::RegionTable table;
    // Run for its verdict and messages: the simulation receives the file by path through
    // input.remoteConfig, not this table.
    if (!parseAdsPolicyFile(args.file, table, nullptr, err)) return 1;
    const std::string figuresPath = args.contentDir + "/settings/player_model.json";
    try {
        input.figures = PlayerModelFigures::load(figuresPath);
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return 1;
    }
    const std::string profilePath = args.contentDir + "/settings/test_ad_network.json";
    std::string why;
    if (!platform::desktop::AdProfile::load(profilePath, input.profile, &why)) {
        err << why << "\n";
        return 1;
    }
    // Asked before the simulation, so that a long run is not spent on a page that cannot be made.
    if (!args.html.empty() && !reportPageAvailable()) {
        err << "--html: " << reportPageMissing() << "\n";
        return 1;
    }
    input.remoteConfig = std::filesystem::absolute(args.file).string();
    input.players = args.players;
    input.days = args.days;
    input.seed = args.seed;

    SimulationTally tally;
    try {
        tally = simulateAds(input);
    } catch (const std::exception& e) {
        // A file the SDK's remote source refuses would only simulate the stored defaults.
        err << e.what() << " (the SDK would ignore the whole file)\n";
        return 1;
    }
    const nlohmann::ordered_json summary = simulationSummary(input, tally);
    if (!args.html.empty()) {
        std::ofstream page(args.html, std::ios::binary);
        page << reportPage(summary, tally, input);
        // Flushing here brings out a failed open as well as a failed write, such as a full disk.
        // It comes before the summary is printed, so a failure leaves the output stream empty.
        if (!page.flush()) {
            err << args.html << ": cannot be written\n";
            return 1;
        }
    }
    out << summary.dump(2) << "\n";
    return 0;
}

}  // namespace liftshot::tools
