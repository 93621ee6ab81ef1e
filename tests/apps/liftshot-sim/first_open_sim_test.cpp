// The SDK's start as liftshot-sim plays it on the shipped content: a new player's first launch
// and the return that follows, each ending with game time running; and the app-open moments of
// the app coming back to the front during play.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "run_sim.h"

namespace fs = std::filesystem;
using simtest::runSim;
using simtest::SimRun;

namespace {

size_t linesWith(const nlohmann::json& summary, const std::string& text) {
    size_t n = 0;
    for (const auto& line : summary["log"]) n += line.get<std::string>().find(text) != std::string::npos;
    return n;
}

TEST(FirstOpenSim, AFreshDataFolderTakesTheFirstOpenPathAndASecondRunTheReturn) {
    const fs::path data = fs::temp_directory_path() / ("liftshot-first-open-" + std::to_string(getpid()));
    fs::remove_all(data);
    const std::string args = "--data-dir " + data.string() + " --content " SHIPPED_CONTENT " --bot --max-seconds 8";

    SimRun first = runSim(args);
    ASSERT_EQ(first.exitCode, 0) << first.out;
    const auto launch1 = nlohmann::json::parse(first.out);
    EXPECT_EQ(linesWith(launch1, "mysdk: ver app install=26"), 1u);
    EXPECT_EQ(linesWith(launch1, "mysdk: SdkManager new day"), 1u);
    EXPECT_GE(linesWith(launch1, "mysdk: isShowOpenAds cfcountopenshow=1, countopenshow=1,"), 1u);
    EXPECT_EQ(linesWith(launch1, "mysdk: doShowFirst isSetAllowShowFirst=False"), 1u) << "once, at the splash's end";
    EXPECT_FALSE(launch1["timePaused"].get<bool>());

    SimRun second = runSim(args);
    ASSERT_EQ(second.exitCode, 0) << second.out;
    const auto launch2 = nlohmann::json::parse(second.out);
    EXPECT_EQ(linesWith(launch2, "mysdk: SdkManager new day"), 0u) << "the same day";
    EXPECT_GE(linesWith(launch2, "countopenshow=2,"), 1u) << "counted as a return";
    EXPECT_EQ(linesWith(launch2, "mysdk: doShowFirst isSetAllowShowFirst=False"), 1u);
    EXPECT_FALSE(launch2["timePaused"].get<bool>());
    fs::remove_all(data);
}

// Three returns to the front on the shipped settings (the plug-in's own app-open ad, type 4):
// the first finds no ad of the plug-in's loaded, so the SDK takes the moment with an
// interstitial under "OpenAds" and the game stands still behind it; the second, once that ad has
// loaded, shows the plug-in's own; the third comes within its spacing and goes to the SDK again.
// However each ends, game time runs again within a few seconds.
TEST(FirstOpenSim, ReturnsToTheFrontAreAppOpenMomentsAndTheGameRunsAgainAfterEach) {
    const fs::path data = fs::temp_directory_path() / ("liftshot-return-" + std::to_string(getpid()));
    auto run = [&](int seconds) {
        fs::remove_all(data);
        SimRun r = runSim("--data-dir " + data.string() + " --content " SHIPPED_CONTENT " --bot --map 5 --max-seconds " +
                          std::to_string(seconds) + " --return-to-front 8 --return-to-front 30 --return-to-front 45");
        EXPECT_EQ(r.exitCode, 0) << r.out;
        return nlohmann::json::parse(r.out);
    };
    const auto behindTheAd = run(12);
    EXPECT_EQ(linesWith(behindTheAd, "mysdk: call _showOpenAds=return"), 1u);
    EXPECT_EQ(linesWith(behindTheAd, "event=show_ads_full_open_call"), 1u) << "an interstitial asked under OpenAds";
    EXPECT_TRUE(behindTheAd["timePaused"].get<bool>()) << "the game stands still behind it";

    const auto after = run(60);
    EXPECT_EQ(linesWith(after, "desktop plugin: returnToFront"), 3u);
    EXPECT_EQ(linesWith(after, "desktop plugin: showAppOpenAd first=0"), 1u) << "the plug-in's own ad, once";
    EXPECT_EQ(linesWith(after, "mysdk: call _onShowOpenNative=onAdClose"), 1u);
    EXPECT_EQ(linesWith(after, "mysdk: call _showOpenAds=return"), 2u);
    EXPECT_FALSE(after["timePaused"].get<bool>());
    // Bound: of the 48 s after the first return at least 20 s of game time ran (the ads' own
    // seconds, the level's end and the next level's start take the rest).
    EXPECT_GE(after["gameSeconds"].get<double>() - behindTheAd["gameSeconds"].get<double>(), 20.0);
    fs::remove_all(data);
}

}  // namespace
