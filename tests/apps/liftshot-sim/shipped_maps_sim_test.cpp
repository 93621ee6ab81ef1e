// Each shipped map, played from a new player's start by the autoplayer, is won in most runs; and
// a new player's first launch starts map 0 with a press.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/apps/liftshot-sim/run_sim.h"

namespace fs = std::filesystem;

namespace {

class ShippedMapWithBot : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("liftshot-map-" + std::to_string(getpid()) + "-" + std::to_string(GetParam()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// The autoplayer is a fair stand-in for a player, not a perfect one: it may fall on a hard map
// now and then (scripts/balance.sh gives the figures over ten seeds), but wins most runs.
TEST_P(ShippedMapWithBot, IsWonInMostRuns) {
    const int map = GetParam();
    int wins = 0;
    std::string lost;
    for (int seed = 1; seed <= 3; ++seed) {
        fs::remove_all(dir);
        simtest::SimRun run = simtest::runSim("--data-dir " + dir.string() + " --content " SHIPPED_CONTENT " --map " +
                                              std::to_string(map) + " --bot --until any --max-seconds 180 --seed " +
                                              std::to_string(seed));
        ASSERT_EQ(run.exitCode, 0) << run.out;
        nlohmann::json summary = nlohmann::json::parse(run.out);
        if (summary["gameStage"] != "GameCompleted") {
            summary.erase("log");
            lost += "seed " + std::to_string(seed) + ": " + summary.dump() + "\n";
            continue;
        }
        ++wins;
        EXPECT_EQ(summary["map"], map + 1) << "the next map is stored";
        EXPECT_GT(summary["health"].get<double>(), 0);
    }
    EXPECT_GE(wins, 2) << lost;
}

INSTANTIATE_TEST_SUITE_P(EveryMap, ShippedMapWithBot, ::testing::Range(0, 61));

TEST(ShippedGame, ANewPlayersFirstPressStartsPlayOnMapZero) {
    fs::path dir = fs::temp_directory_path() / ("liftshot-first-run-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Game time stands still under the first load's cover (51 frames and 2 s), and scripts count
    // game time: the press comes just after the cover has gone.
    std::ofstream(dir / "press.txt") << "0.2 down 540 1500\n0.4 up 540 1500\n";
    simtest::SimRun run = simtest::runSim("--data-dir " + (dir / "data").string() + " --content " SHIPPED_CONTENT
                                          " --script " + (dir / "press.txt").string() + " --max-seconds 3.6 --seed 1");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    nlohmann::json summary = nlohmann::json::parse(run.out);
    EXPECT_EQ(summary["gameStage"], "Start") << summary.dump(1);
    EXPECT_EQ(summary["map"], 0);
    EXPECT_EQ(summary["stage"], 1);
    EXPECT_EQ(summary["level"], 0);
    EXPECT_GT(summary["enemiesLeft"].get<int>(), 0) << "map 0 was created with its enemies";
    const auto& log = summary["log"];
    auto logged = [&](const std::string& text) {
        return std::any_of(log.begin(), log.end(), [&](const auto& line) {
            return line.template get<std::string>().find(text) != std::string::npos;
        });
    };
    EXPECT_TRUE(logged("stage_001_level_000_play")) << summary.dump(1);
    EXPECT_FALSE(logged("Stage Null"));
    fs::remove_all(dir);
}

TEST(ShippedGame, AFreshDataFolderShowsTheTopBannerAndLogsTheAppOpenDecision) {
    fs::path dir = fs::temp_directory_path() / ("liftshot-banner-run-" + std::to_string(getpid()));
    fs::remove_all(dir);
    simtest::SimRun run = simtest::runSim("--data-dir " + (dir / "data").string() + " --content " SHIPPED_CONTENT
                                          " --map 1 --bot --max-seconds 15 --seed 1");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const nlohmann::json summary = nlohmann::json::parse(run.out);
    const auto& log = summary["log"];
    auto logged = [&](const std::string& text) {
        return std::any_of(log.begin(), log.end(), [&](const auto& line) {
            return line.template get<std::string>().find(text) != std::string::npos;
        });
    };
    for (const char* line : {"mysdk: adshelper listbn=", "mysdk: ads helper showbanner w=-1", "mysdk: isShowOpenAds",
                             "aaaaa=", "adformat=BANNER"})
        EXPECT_TRUE(logged(line)) << line << "\n" << summary.dump(1);
    fs::remove_all(dir);
}

}  // namespace
