#pragma once
// How the desktop test network behaves: latency, fill rate, creative timings, which networks
// fill and what they pay, and fault switches. Read from a JSON settings file; every field is
// optional. Fault switches are probabilities from 0 (off) to 1 (every time).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform::desktop {

struct FillingNetwork {
    std::string name;  // as the mediation SDK reports it: "AppLovin", "Google AdMob", ...
    double weight = 1;
};

struct AdFaults {
    double loadFailure = 0;        // a load that would fill fails instead
    double showFailure = 0;        // a show that was accepted fails to display
    double missingHidden = 0;      // the creative closes without the hidden event
    double rewardAfterHidden = 0;  // the reward event comes after the hidden event
    double duplicateEvents = 0;    // an event is delivered twice
    double showRefused = 0;        // a show of a ready ad is refused: the ad is gone
    double loadNoAnswer = 0;       // a load is lost: no answer ever comes
    double lateAnswer = 0;         // a load answers only after lateAnswerMs
    double expireBeforeShow = 0;   // a filled ad expires, silently, a few seconds after loading
    double staleEvents = 0;        // a show's reward and hidden events come late (staleEventsMs)
                                   // and twice, so they land in the next show
    double clockJump = 0;          // at a show, the device clock jumps an hour back or ahead
    int64_t lateAnswerMs = 20000;  // longer than the adapters' load time-out
    int64_t staleEventsMs[2] = {31000, 45000};  // how late the stale show ends come, min and max

    // The switches by their settings name, and the probability field of one (null if unknown).
    static const std::vector<std::string>& switchNames();
    static double* probabilityOf(AdFaults& faults, const std::string& name);
};

struct AdProfile {
    uint64_t seed = 1;
    bool headless = false;         // creatives close by themselves after their duration
    int64_t latencyMinMs = 150, latencyMaxMs = 900;
    double fillRate = 0.9;
    std::map<std::string, double> fillByUnit;  // per unit id, in place of fillRate
    double interstitialSeconds = 5;            // how long a headless interstitial stays up
    double interstitialCloseDelaySeconds = 2;  // the close button appears after this
    double rewardedSeconds = 15;               // the countdown to the reward
    double rewardedCloseDelaySeconds = 3;      // closing before the end forfeits the reward
    std::vector<FillingNetwork> networks{{"AppLovin", 3}, {"Google AdMob", 3}, {"Facebook", 1},
                                         {"Unity Ads", 1}, {"IronSource", 1}, {"Mintegral", 1}};
    double bannerUsd[2] = {0.0002, 0.001};  // revenue of one impression, min and max
    double interstitialUsd[2] = {0.002, 0.02};
    double rewardedUsd[2] = {0.005, 0.04};
    std::string countryCode = "US";
    int screenWidth = 1080, screenHeight = 1920;
    float density = 2.625f;  // pixels per banner point
    AdFaults faults;

    double fillFor(const std::string& unitId) const;

    // Throws std::runtime_error naming the field and what is wrong with it.
    static AdProfile fromJson(const nlohmann::json& json);
    // Reads a settings file; false with the file, the place and the problem in `why`.
    static bool load(const std::string& path, AdProfile& out, std::string* why);
};

}  // namespace platform::desktop
