// Each shipped map, played from a new player's start by the autoplayer, is won.
#include <unistd.h>

#include <filesystem>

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

TEST_P(ShippedMapWithBot, EndsCompleted) {
    const int map = GetParam();
    simtest::SimRun run = simtest::runSim("--data-dir " + dir.string() + " --content " SHIPPED_CONTENT " --map " +
                                          std::to_string(map) + " --bot --until completed --max-seconds 180 --seed 1");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    nlohmann::json summary = nlohmann::json::parse(run.out);
    EXPECT_EQ(summary["gameStage"], "GameCompleted") << summary.dump(1);
    EXPECT_EQ(summary["map"], map + 1) << "the next map is stored";
    EXPECT_GT(summary["health"].get<double>(), 0);
}

INSTANTIATE_TEST_SUITE_P(Maps0To10, ShippedMapWithBot, ::testing::Range(0, 11));

}  // namespace
