// Each ranged boss in its fixture arena (bosses_content), played by the autoplayer with one seed
// in which the fight goes the distance: the boss lands hits on the player, and the player wins
// the level through the reward screen. scripts/boss_arenas.sh plays five seeds of each.
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/apps/liftshot-sim/run_sim.h"

namespace fs = std::filesystem;

namespace {

struct Arena {
    const char* boss;
    int map;
    int seed;
};

class BossArena : public ::testing::TestWithParam<Arena> {
protected:
    static void SetUpTestSuite() {
        content = fs::temp_directory_path() / ("liftshot-boss-arenas-" + std::to_string(getpid()));
        fs::remove_all(content);
        fs::copy(SHIPPED_CONTENT, content, fs::copy_options::recursive);
        fs::copy(BOSSES_CONTENT, content, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    static void TearDownTestSuite() { fs::remove_all(content); }
    static inline fs::path content;
};

TEST_P(BossArena, TheAutoplayerWinsAfterTheBossHasHurtIt) {
    const Arena a = GetParam();
    const fs::path data = content.parent_path() / (content.filename().string() + "-" + a.boss);
    fs::remove_all(data);
    simtest::SimRun run = simtest::runSim("--data-dir " + data.string() + " --content " + content.string() + " --map " +
                                          std::to_string(a.map) + " --bot --until any --max-seconds 240 --seed " +
                                          std::to_string(a.seed));
    fs::remove_all(data);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const nlohmann::json summary = nlohmann::json::parse(run.out);
    EXPECT_EQ(summary["gameStage"], "GameCompleted") << summary.dump(1);
    EXPECT_EQ(summary["map"], a.map + 1) << "the next map is stored";
    const double health = summary["health"].get<double>();
    EXPECT_GT(health, 0);
    EXPECT_LT(health, 5) << "the boss never hurt the player";
}

INSTANTIATE_TEST_SUITE_P(RangedBosses, BossArena,
                         ::testing::Values(Arena{"BossBomber", 15, 3}, Arena{"BossFlame", 20, 1},
                                           Arena{"BossMagic", 25, 1}, Arena{"BossNinja", 30, 1},
                                           Arena{"BossNova", 35, 1}, Arena{"BossNovaSuper", 40, 2}),
                         [](const auto& info) { return std::string(info.param.boss); });

}  // namespace
