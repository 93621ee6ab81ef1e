// A new player's progress through the first two stages, played by the autoplayer one run of the
// program at a time, as a player would come back to the game; and a run killed mid-level.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/storage/store.h"
#include "game/flow/stage_controller.h"
#include "game/save/data_upgrade_item_menu.h"
#include "game/save/utils.h"
#include "tests/apps/liftshot-sim/run_sim.h"

namespace fs = std::filesystem;

namespace {

struct Saved {
    std::string stageData;
    int map, money, damageLevel;
};

class Campaign : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("liftshot-campaign-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string data() const { return (dir / "data").string(); }

    // One visit of the player: plays until the level in front of it is won.
    nlohmann::json playOneLevel(int seed) {
        simtest::SimRun r = simtest::runSim("--data-dir " + data() + " --content " SHIPPED_CONTENT
                                            " --bot --until completed --max-seconds 180 --seed " +
                                            std::to_string(seed));
        EXPECT_EQ(r.exitCode, 0) << r.out;
        return r.exitCode == 0 ? nlohmann::json::parse(r.out) : nlohmann::json{};
    }

    // Read while no program has the file open.
    Saved saved() const {
        engine::Store& store = engine::Store::instance();
        EXPECT_TRUE(store.open(data()));
        Saved s{store.getString(StageController::STAGEDATA, ""), Utils::GetStage(), Utils::GetTotalMoney(),
                DataUpgradeItemMenu::GetLevelUpgradeDamage()};
        store.close();
        return s;
    }

    // The level events of the analytics file, in the order they were sent.
    std::vector<std::string> levelEvents() const {
        std::ifstream in(dir / "data" / "analytics.jsonl");
        std::stringstream all;
        all << in.rdbuf();
        const std::string text = all.str();
        static const std::regex event("stage_\\d{3}_level_\\d{3}_(play|win|lose)");
        std::vector<std::string> events;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), event); it != std::sregex_iterator(); ++it)
            if (events.empty() || events.back() != it->str()) events.push_back(it->str());  // one per sink
        return events;
    }

    fs::path dir;
};

std::string levelEvent(int stage, int level, const char* what) {
    char name[48];
    std::snprintf(name, sizeof name, "stage_%03d_level_%03d_%s", stage, level, what);
    return name;
}

TEST_F(Campaign, TheBotTakesANewPlayerFromMapZeroToTheEndOfMapTen) {
    int visits = 0;
    for (int map = 0; map < 11 && visits < 30; ++visits) {
        nlohmann::json summary = playOneLevel(visits + 1);
        ASSERT_FALSE(summary.empty());
        ASSERT_EQ(summary["gameStage"], "GameCompleted") << summary.dump(1);
        map = summary["map"].get<int>();
    }
    Saved s = saved();
    EXPECT_EQ(s.stageData, R"({"stage":3,"level":1})");
    EXPECT_EQ(s.map, 11);
    EXPECT_GT(s.money, 0);

    // Every level of the two stages was played and won, in order; a lost attempt replays from
    // the stage's first level, so wins may repeat, but never out of order.
    std::vector<std::string> wins;
    for (int level = 0; level <= 5; ++level) wins.push_back(levelEvent(1, level, "win"));
    for (int level = 1; level <= 5; ++level) wins.push_back(levelEvent(2, level, "win"));
    std::vector<std::string> events = levelEvents();
    size_t next = 0;
    std::string lastPlay;
    for (const std::string& e : events) {
        if (e.ends_with("_play")) lastPlay = e;
        if (next < wins.size() && e == wins[next]) {
            EXPECT_EQ(lastPlay, e.substr(0, e.size() - 3) + "play") << "won without playing: " << e;
            ++next;
        }
    }
    EXPECT_EQ(next, wins.size()) << "missing win: " << (next < wins.size() ? wins[next] : "");
}

// Kills the program with SIGKILL once the level named by `playEvent` has started.
void killMidLevel(const std::string& data, const std::string& playEvent) {
    const fs::path log = fs::path(data) / "log.txt";
    const auto logged = [&] {
        std::ifstream in(log);
        std::string line;
        while (std::getline(in, line))
            if (line.find(playEvent) != std::string::npos) return true;
        return false;
    };
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        freopen("/dev/null", "w", stdout);
        execl(LIFTSHOT_SIM, "liftshot-sim", "--data-dir", data.c_str(), "--content", SHIPPED_CONTENT, "--bot",
              "--max-seconds", "600", "--seed", "9", static_cast<char*>(nullptr));
        _exit(127);
    }
    for (int i = 0; i < 20000 && !logged(); ++i) std::this_thread::sleep_for(std::chrono::microseconds(250));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the program ended before the kill";
}

TEST_F(Campaign, AKillMidLevelLosesNothingThatWasSaved) {
    for (int seed = 1; seed <= 3; ++seed) ASSERT_EQ(playOneLevel(seed)["gameStage"], "GameCompleted");
    // Money from maps 0 to 2 buys the first damage upgrade before the next level starts.
    std::ofstream(dir / "buy.txt") << "1 click Hud/Ingame/PanelMenuUpgrade/Damage/Button\n";  // after the loading cover
    simtest::SimRun buy = simtest::runSim("--data-dir " + data() + " --content " SHIPPED_CONTENT " --script " +
                                          (dir / "buy.txt").string() + " --max-seconds 6");
    ASSERT_EQ(buy.exitCode, 0) << buy.out;
    const Saved before = saved();
    ASSERT_EQ(before.damageLevel, DataUpgradeItemMenu::startLevel + 1) << buy.out;
    ASSERT_EQ(before.map, 3);

    killMidLevel(data(), levelEvent(1, 3, "play"));

    // The level takes the program a few hundred milliseconds; the kill comes within a
    // millisecond of its start. What is saved agrees with itself, and the purchase and the
    // money are still there.
    const Saved killed = saved();
    EXPECT_EQ(killed.map, before.map) << "the kill came after the level was won";
    EXPECT_EQ(killed.stageData, before.stageData);
    EXPECT_EQ(killed.damageLevel, before.damageLevel);
    EXPECT_GE(killed.money, before.money);
    engine::Store::instance().open(data());
    EXPECT_EQ(Utils::GetStage(), StageController::GetTotalLevelPass());
    engine::Store::instance().close();

    // The next visit goes on from the last completed level.
    nlohmann::json next = playOneLevel(4);
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next["gameStage"], "GameCompleted");
    EXPECT_EQ(next["map"], killed.map + 1);
    const Saved after = saved();
    EXPECT_EQ(after.damageLevel, before.damageLevel);
    EXPECT_GT(after.money, killed.money);
}

}  // namespace
