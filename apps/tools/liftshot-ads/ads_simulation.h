#pragma once
// What a remote ads configuration does to players' days: each player is one simulated device
// (sim_device.h) played by the seeded player model (player_model.h), making the game's own ad
// calls at the game's own moments:
//   - each attempt's scene start: loadGift4ThisTurn(levels passed + 2), loadFull4ThisTurn(false,
//     levels passed + 2, true);
//   - a death: the continue offer, showGift(levels passed, "clickcontinue") when the player takes
//     it; a rewarded ad paid out restarts the same level, else the level is lost and the stage
//     restarts (then loadGift4ThisTurn(levels passed + 2));
//   - the result screen of a win or a loss: the bonus, showGift(levels passed + 2, "bonusmoney"),
//     when the player takes it; then the continue button, showFull(false, levels passed, false,
//     false, "clickContimue", true, true) unless the bonus paid out.
// Impressions are the paid impressions the adapters report; spacing is the time from one ad's
// close to the next ad's display of the same format within one app session. A show request
// that a cap of the record stopped is counted under that cap's remote key, judged by the
// orchestrator's own gates just before the call.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/tools/liftshot-ads/player_model.h"
#include "platform/desktop/ads/ad_profile.h"

namespace liftshot::tools {

// The formats of the report, in its order. The simulated players ask for the game's banner at
// every level, and each return from an absence is the plug-in's app-open moment: app-open counts
// the plug-in's own ad, an interstitial shown there counts as an interstitial.
enum SimFormat { kInterstitial, kRewarded, kBanner, kAppOpen, kFormatCount };
inline constexpr const char* kFormatNames[kFormatCount] = {"interstitial", "rewarded", "banner", "appOpen"};

struct SimulationInput {
    std::string remoteConfig;  // the remote-configuration file under test: a JSON object of strings
    std::string country;       // "default" or a two-letter country code, lower case
    int players = 100;
    int days = 7;
    uint64_t seed = 1;
    PlayerModelFigures figures;
    platform::desktop::AdProfile profile;  // the desktop test network's behaviour
};

struct SimulationTally {
    nlohmann::ordered_json record;  // the region record in force, by remote key
    std::array<std::vector<int>, kFormatCount> perPlayerDay;  // index player x days + day
    std::array<std::vector<int>, kFormatCount> perSession;    // one entry per app session
    std::vector<int> launchOfSession;                         // the device's launch count, per session
    std::array<std::vector<double>, kFormatCount> perDay;     // summed over players, by day
    std::array<std::vector<double>, 2> spacingSeconds;        // interstitial, rewarded
    std::vector<std::pair<std::string, int>> capsHit;         // remote key -> show requests stopped
    std::vector<double> revenuePerPlayerDay;                  // USD
    uint64_t sessions = 0, attempts = 0;
};

// Throws std::runtime_error naming the file when it is not what the SDK's remote source reads.
SimulationTally simulateAds(const SimulationInput& input);

}  // namespace liftshot::tools
