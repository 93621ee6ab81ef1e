// The shipped knife soldier and shooter on a fixture map: the player, holding the stick still,
// shoots the soldier that comes for it and the shooter that stands beyond its own sight; the
// cleared map unlocks the door and the player walks out into the elevator.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/apps/liftshot-sim/run_sim.h"

namespace fs = std::filesystem;

namespace {

class EnemiesSim : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("liftshot-enemies-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(SHIPPED_CONTENT, dir / "content", fs::copy_options::recursive);
        fs::copy(ENEMIES_CONTENT, dir / "content", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // The press waits for the HUD's loading cover, then holds: play starts, nobody walks.
        std::ofstream(dir / "hold.txt") << "4.5 down 540 1400\n";
    }
    void TearDown() override { fs::remove_all(dir); }
    nlohmann::json run(const std::string& data, const std::string& until, double seconds) {
        simtest::SimRun r = simtest::runSim("--data-dir " + (dir / data).string() + " --content " +
                                            (dir / "content").string() + " --map 5 --script " +
                                            (dir / "hold.txt").string() + until + " --max-seconds " +
                                            std::to_string(seconds) + " --seed 1");
        EXPECT_EQ(r.exitCode, 0) << r.out;
        return nlohmann::json::parse(r.out);
    }
    fs::path dir;
};

TEST_F(EnemiesSim, ThePlayerShootsAKnifeSoldierAndAShooterAndTheClearedMapLetsItOut) {
    const nlohmann::json start = run("start", "", 1);
    EXPECT_EQ(start["enemiesLeft"], 2);
    ASSERT_TRUE(start["enemies"].contains("Knife"));
    ASSERT_TRUE(start["enemies"].contains("Shooter"));

    const nlohmann::json done = run("done", " --until completed", 30);
    EXPECT_EQ(done["gameStage"], "GameCompleted") << done.dump(1);
    EXPECT_EQ(done["enemiesLeft"], 0);
    EXPECT_TRUE(done["enemies"].empty());
    EXPECT_EQ(done["map"], 6) << "the next map is stored";
    EXPECT_GT(done["health"].get<double>(), 0);
    // The walk out starts only once the door is open: the player left its start on its own.
    EXPECT_GT(done["player"]["z"].get<double>(), 20);
}

}  // namespace
