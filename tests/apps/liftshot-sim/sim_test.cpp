// Runs the headless program as a user would and reads what it prints.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/storage/store.h"
#include "game/flow/stage_controller.h"
#include "game/save/utils.h"
#include "tests/support/ads_scenario_content.h"

namespace fs = std::filesystem;

namespace {

struct SimRun {
    int exitCode;
    std::string out;
};

SimRun runSim(const std::string& args) {
    std::string cmd = std::string(LIFTSHOT_SIM) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class Sim : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("liftshot-sim-" + std::to_string(getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "drag.txt") << "0.5 down 540 1400\n0.6 move 700 1000\n2.5 up 700 1000\n";
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string flags(int seed, const std::string& data) {
        return "--data-dir " + (dir / data).string() + " --script " + (dir / "drag.txt").string() +
               " --max-seconds 4 --seed " + std::to_string(seed);
    }
    fs::path dir;
};

}  // namespace

TEST_F(Sim, TheSameSeedAndScriptGiveTheSameSummaryByteForByte) {
    SimRun a = runSim(flags(3, "a"));
    SimRun b = runSim(flags(3, "b"));
    SimRun c = runSim(flags(4, "c"));
    ASSERT_EQ(a.exitCode, 0) << a.out;
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, c.out);
    auto summary = nlohmann::json::parse(a.out);
    EXPECT_EQ(summary["frames"], 240);
    EXPECT_DOUBLE_EQ(summary["seconds"].get<double>(), 4.0);
    EXPECT_GT(summary["player"]["z"].get<double>(), 1.0);  // the drag moved the runner forward
    EXPECT_FALSE(summary["log"].empty());
    // Every log line also went to log.txt in the data folder.
    std::ifstream log(dir / "a" / "log.txt");
    std::string first;
    std::getline(log, first);
    EXPECT_EQ(first, summary["log"][0].get<std::string>());
}

TEST_F(Sim, BadInputIsRefusedWithAReason) {
    std::ofstream(dir / "bad.txt") << "0.5 down 540\n";
    SimRun r = runSim("--data-dir " + (dir / "d").string() + " --script " + (dir / "bad.txt").string());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("bad.txt:1: down needs X and Y in pixels"), std::string::npos) << r.out;
    SimRun u = runSim("--until sometime");
    EXPECT_EQ(u.exitCode, 2);
    EXPECT_NE(u.out.find("--until"), std::string::npos) << u.out;
}

// The scene "Game" of the fixture content is made of the real classes; the summary reads them
// and the progress stored in the data folder.
TEST_F(Sim, TheGameSceneFillsTheSummaryFromTheGameAndTheStoredProgress) {
    auto& store = engine::Store::instance();
    ASSERT_TRUE(store.open((dir / "g").string()));
    Utils::SetMoney(250);
    Utils::SetValueHealth(3);
    Utils::SetIndexWeapon(2);
    StageController::Write({2, 4});
    store.close();

    SimRun r = runSim("--data-dir " + (dir / "g").string() + " --content " GAME_CONTENT " --map 3 --max-seconds 1");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    auto summary = nlohmann::json::parse(r.out);
    EXPECT_EQ(summary["gameStage"], "Ready");
    EXPECT_EQ(summary["stage"], 2);
    EXPECT_EQ(summary["level"], 4);
    EXPECT_EQ(summary["map"], 3);  // the switch, stored before the scene chose its map
    EXPECT_EQ(summary["money"], 250);
    EXPECT_DOUBLE_EQ(summary["health"].get<double>(), 3.0);
    EXPECT_EQ(summary["enemiesLeft"], 0);
    const auto& player = summary["player"];
    EXPECT_NEAR(player["x"].get<double>(), 2.0, 1e-3);
    EXPECT_NEAR(player["z"].get<double>(), -3.0, 1e-3);
    EXPECT_EQ(player["state"], "Idle");
    EXPECT_EQ(player["gun"], "Sniper");
    // The map the switch named is the one that loaded: no fallback was taken.
    for (const auto& line : summary["log"]) EXPECT_EQ(line.get<std::string>().find("is missing"), std::string::npos) << line;
}

// Map 4 of the fixture puts the elevator on the player: the level is won on the first physics
// step. Each goal stops the run only on its own stages.
TEST_F(Sim, UntilStopsTheGameOnlyAtTheStagesItNames) {
    struct Case {
        const char* until;
        bool stopsEarly;
    };
    for (const Case& c : {Case{"completed", true}, Case{"any", true}, Case{"over", false}}) {
        SCOPED_TRACE(c.until);
        std::string data = (dir / c.until).string();
        SimRun r = runSim("--data-dir " + data + " --content " GAME_CONTENT " --map 4 --max-seconds 2 --until " + c.until);
        ASSERT_EQ(r.exitCode, 0) << r.out;
        auto summary = nlohmann::json::parse(r.out);
        EXPECT_EQ(summary["gameStage"], "GameCompleted");
        EXPECT_EQ(summary["map"], 5);  // the elevator stored the next map
        EXPECT_EQ(summary["player"]["state"], "Win");
        if (c.stopsEarly)
            EXPECT_LT(summary["frames"].get<int>(), 10);
        else
            EXPECT_EQ(summary["frames"], 120);
    }
}

static bool logHas(const nlohmann::json& summary, const std::string& text) {
    for (const auto& line : summary["log"])
        if (line.get<std::string>().find(text) != std::string::npos) return true;
    return false;
}

// Win map 0 with money, double it with a rewarded ad of the test network, go on to map 1, die,
// take the continue offer with a second rewarded ad: the same level starts again at full health.
// The profile comes in through the data folder's settings file.
TEST_F(Sim, RewardedAdsDoubleTheMoneyAndContinueTheLevel) {
    const fs::path data = dir / "ads";
    fs::create_directories(data);
    std::ofstream(data / "profile.json")
        << R"({"seed": 5, "latencyMs": [100, 100], "fillRate": 1, "rewardedSeconds": 3, "rewardedCloseDelaySeconds": 1})";
    std::ofstream(data / "settings.json") << R"({"adTestProfile": "profile.json"})";
    // Game seconds; the game stands still while each ad is on screen.
    std::ofstream(dir / "ads.txt") << "4.5 click Hud/Result/Bonus\n"
                                      "8 click Hud/Result/Continue\n"
                                      "28.5 click Hud/WaitContinue/Continue\n";
    const std::string run = "--data-dir " + data.string() + " --content " + testsupport::adsScenarioContent(dir).string() +
                            " --map 0 --script " + (dir / "ads.txt").string();

    // Just after the bonus: 15 earned, 30 in the balance.
    SimRun bonus = runSim(run + " --max-seconds 12");
    ASSERT_EQ(bonus.exitCode, 0) << bonus.out;
    auto afterBonus = nlohmann::json::parse(bonus.out);
    EXPECT_EQ(afterBonus["money"], 30);
    EXPECT_TRUE(logHas(afterBonus, "event=click_x2_money"));
    EXPECT_TRUE(logHas(afterBonus, "paid max adunitId=max-rewarded"));

    fs::remove_all(data / "prefs.sqlite");
    fs::remove(data / "log.txt");
    SimRun r = runSim(run + " --max-seconds 36.5");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    auto summary = nlohmann::json::parse(r.out);
    EXPECT_TRUE(logHas(summary, "event=click_btn_ads_continue"));
    EXPECT_FALSE(logHas(summary, "_lose"));  // the continue kept the attempt
    EXPECT_EQ(summary["gameStage"], "Ready");
    EXPECT_EQ(summary["map"], 1);
    EXPECT_EQ(summary["stage"], 1);
    EXPECT_EQ(summary["level"], 1);
    EXPECT_DOUBLE_EQ(summary["health"].get<double>(), 5.0);
    EXPECT_EQ(summary["money"], 30);
}
