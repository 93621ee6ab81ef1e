// Runs the headless program as a user would and reads what it prints.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/storage/store.h"
#include "game/flow/stage_controller.h"
#include "game/save/utils.h"
#include "tests/apps/liftshot-sim/run_sim.h"
#include "tests/support/ads_scenario_content.h"

namespace fs = std::filesystem;

namespace {

using simtest::runSim;
using simtest::SimRun;

class Sim : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("liftshot-sim-" + std::to_string(getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "drag.txt") << "0.5 down 540 1400\n0.6 move 700 1000\n2.5 up 700 1000\n";
        fs::create_directories(dir / "no-game");
    }
    void TearDown() override { fs::remove_all(dir); }
    // The demo game: a content folder without the scene "Game".
    std::string flags(int seed, const std::string& data) {
        return "--data-dir " + (dir / data).string() + " --content " + (dir / "no-game").string() + " --script " + (dir / "drag.txt").string() +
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

// The README's example input script, as printed there, played in the shipped game: every event
// parses and every click finds an active UI object.
TEST_F(Sim, TheReadmesInputScriptRunsInTheGame) {
    std::ifstream readme(fs::path(std::getenv("LIFTSHOT_SOURCE_DIR")) / "README.md");
    ASSERT_TRUE(readme) << "README.md not found";
    std::string line, script;
    bool inSection = false;
    while (std::getline(readme, line)) {
        if (line.starts_with("Input scripts")) inSection = true;
        else if (inSection && line.starts_with("    ")) script += line.substr(4) + "\n";
        else if (inSection && !script.empty()) break;
    }
    const size_t click = script.find(" click ");
    ASSERT_NE(click, std::string::npos) << "no example script with a click in the README";
    // The same script with the click's path spoiled shows that the run reaches the click.
    std::string spoiled = script;
    spoiled.insert(click + 7, "Nowhere/");
    std::ofstream(dir / "readme.txt") << script;
    std::ofstream(dir / "spoiled.txt") << spoiled;
    auto clickWarnings = [&](const std::string& file) {
        SimRun r = runSim("--data-dir " + (dir / file).string() + " --content " SHIPPED_CONTENT " --script " +
                          (dir / (file + ".txt")).string() + " --max-seconds 8");
        EXPECT_EQ(r.exitCode, 0) << r.out;
        const auto summary = nlohmann::json::parse(r.out);
        int warnings = 0;
        for (const auto& logged : summary["log"]) warnings += logged.get<std::string>().find("click:") != std::string::npos;
        return warnings;
    };
    EXPECT_EQ(clickWarnings("readme"), 0);
    EXPECT_EQ(clickWarnings("spoiled"), 1);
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

// Map 4 of the fixture puts the elevator on the player: the state changes on the first physics
// step and the win is recorded when the 1.6 s ride ends. Each goal stops the run only on its own
// stages, and "completed" only once the win is saved.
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
            EXPECT_LT(summary["frames"].get<int>(), 110);
        else
            EXPECT_EQ(summary["frames"], 120);
    }
}

// With --bot the autoplayer plays: on the bot fixture's map 1 it walks round a trap into the
// elevator, the same way for the same seed.
TEST_F(Sim, TheBotWinsAFixtureLevelAndASeedReplaysIt) {
    std::string args = " --content " BOT_CONTENT " --map 1 --bot --until completed --max-seconds 30 --seed 5";
    SimRun a = runSim("--data-dir " + (dir / "bot-a").string() + args);
    SimRun b = runSim("--data-dir " + (dir / "bot-b").string() + args);
    ASSERT_EQ(a.exitCode, 0) << a.out;
    EXPECT_EQ(a.out, b.out);
    auto summary = nlohmann::json::parse(a.out);
    EXPECT_EQ(summary["gameStage"], "GameCompleted");
    EXPECT_EQ(summary["map"], 2);
    EXPECT_DOUBLE_EQ(summary["health"].get<double>(), 5.0);
    EXPECT_LT(summary["seconds"].get<double>(), 10.0);
    // Without it nothing touches the stick: play never starts.
    SimRun idle = runSim("--data-dir " + (dir / "idle").string() + " --content " BOT_CONTENT " --map 1 --max-seconds 3");
    EXPECT_EQ(nlohmann::json::parse(idle.out)["gameStage"], "Ready");
}

// The shipped player, HUD and guns on a fixture map (map 5) with two enemies, one of them behind a
// wall: pressed and dragged up the screen, the player walks forward, turns to the enemy it can
// see and shoots it; the hidden one is never hurt. Script times are game time, which stands still
// under the HUD's first loading cover (about three seconds of frames).
TEST_F(Sim, ThePlayerWalksTurnsToTheEnemyInSightAndShootsIt) {
    const fs::path content = dir / "content";
    fs::copy(SHIPPED_CONTENT, content, fs::copy_options::recursive);
    fs::copy(PLAYER_CONTENT, content, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ofstream(dir / "walk.txt") << "0.5 down 540 1400\n0.6 move 540 1000\n1.8 move 540 1395\n1.85 up 540 1395\n";
    const std::string common = " --content " + content.string() + " --map 5";

    SimRun still = runSim("--data-dir " + (dir / "still").string() + common + " --max-seconds 1");
    ASSERT_EQ(still.exitCode, 0) << still.out;
    const auto before = nlohmann::json::parse(still.out);
    const double fullHealth = before["enemies"]["InSight"].get<double>();
    EXPECT_EQ(before["gameStage"], "Ready");
    EXPECT_DOUBLE_EQ(before["enemies"]["BehindTheWall"].get<double>(), fullHealth);

    // Frames, not game time: game time stands still under the first load's cover (2.85 s).
    SimRun r = runSim("--data-dir " + (dir / "walk").string() + common + " --script " + (dir / "walk.txt").string() +
                      " --max-seconds 12");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const auto after = nlohmann::json::parse(r.out);
    const auto& player = after["player"];
    EXPECT_EQ(after["gameStage"], "Start");
    EXPECT_GT(player["z"].get<double>(), -4.0);  // it started at z -8
    EXPECT_NEAR(player["x"].get<double>(), 0.0, 0.1);
    EXPECT_EQ(player["state"], "Attack");
    // Facing the enemy at (3, 3).
    const double toEnemy = std::atan2(3.0 - player["x"].get<double>(), 3.0 - player["z"].get<double>()) * 180 / M_PI;
    EXPECT_NEAR(player["yaw"].get<double>(), toEnemy, 5.0);
    EXPECT_LT(after["enemies"]["InSight"].get<double>(), fullHealth - 5);
    EXPECT_DOUBLE_EQ(after["enemies"]["BehindTheWall"].get<double>(), fullHealth);
    EXPECT_DOUBLE_EQ(after["health"].get<double>(), 5.0);
}

// A player with levels behind it sees the between-levels menu and no stick, and still starts
// the level by touching the screen below the menu's buttons.
TEST_F(Sim, AReturningPlayerStartsTheLevelWithATouch) {
    const fs::path content = dir / "content";
    fs::copy(SHIPPED_CONTENT, content, fs::copy_options::recursive);
    fs::copy(PLAYER_CONTENT, content, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    auto& store = engine::Store::instance();
    ASSERT_TRUE(store.open((dir / "back").string()));
    StageController::Write({1, 3});
    store.close();
    std::ofstream(dir / "tap.txt") << "0.5 down 540 1000\n0.55 up 540 1000\n";

    SimRun r = runSim("--data-dir " + (dir / "back").string() + " --content " + content.string() +
                      " --map 5 --script " + (dir / "tap.txt").string() + " --max-seconds 9");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(nlohmann::json::parse(r.out)["gameStage"], "Start");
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
    // Game seconds; the game stands still while each ad is on screen. The continue button is
    // pressed every second through the time the offer may open; presses while it is hidden do
    // nothing but log a warning, so the run does not hang on the exact moment of the death.
    {
        std::ofstream script(dir / "ads.txt");
        script << "4.5 click Hud/Result/Bonus\n8 click Hud/Result/Continue\n";
        for (int t = 22; t <= 32; ++t) script << t << " click Hud/WaitContinue/Continue\n";
    }
    const std::string run = "--data-dir " + data.string() + " --content " + testsupport::adsScenarioContent(dir).string() +
                            " --map 0 --script " + (dir / "ads.txt").string();

    // Just after the bonus: 15 earned, 30 in the balance.
    SimRun bonus = runSim(run + " --max-seconds 12");
    ASSERT_EQ(bonus.exitCode, 0) << bonus.out;
    auto afterBonus = nlohmann::json::parse(bonus.out);
    EXPECT_EQ(afterBonus["money"], 30);
    EXPECT_TRUE(logHas(afterBonus, "event=click_x2_money"));
    EXPECT_TRUE(logHas(afterBonus, "mysdk: firhelper logEventAdsPaidMax adunitId=max-rewarded"));

    fs::remove_all(data / "prefs.sqlite");
    fs::remove(data / "log.txt");
    SimRun r = runSim(run + " --max-seconds 38");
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

// A bad settings file does not stop the run: the problem is in the log, the bundled value is used.
TEST_F(Sim, ABadSettingsValueIsLoggedAndTheRunGoesOn) {
    const fs::path data = dir / "bad-settings";
    fs::create_directories(data);
    std::ofstream(data / "settings.json") << R"({"country": "USA"})";
    SimRun r = runSim("--data-dir " + data.string() + " --content " GAME_CONTENT " --map 3 --max-seconds 1");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    auto summary = nlohmann::json::parse(r.out);
    EXPECT_TRUE(logHas(summary, "settings: " + (data / "settings.json").string() +
                                    ": \"country\": expected two letters or \"\", got \"USA\"; using \"\""));
    EXPECT_EQ(summary["frames"], 60);
}

// Hostile input at the program's edges: each ends in a clear message (exit 2) or a sound run
// whose summary is valid JSON, whatever bytes it carries.
TEST_F(Sim, HostileInputEndsInAClearErrorOrASoundSummary) {
    const fs::path content = dir / "hostile-content";
    fs::copy(GAME_CONTENT, content, fs::copy_options::recursive);
    std::ofstream(content / "Level" / "Stage 5.json") << "{\"name\": \"Map\", \"components\": " + std::string(100000, '[');
    std::ofstream(content / "Level" / "Stage 6.json") << "{\"name\": \"Map\", \"position\": [0, 1e400, 0]}";
    std::ofstream(dir / "nan.txt") << "0.5 down 540 1400\nnan up 540 1400\n";
    const fs::path garbage = dir / "garbage-settings";
    fs::create_directories(garbage);
    std::ofstream(garbage / "settings.json") << "{\"country\": \"\xFF\xFE\"}";
    const std::string base = " --content " + content.string() + " --max-seconds 1";
    struct Case {
        std::string data, flags;
        int exitCode;
        std::string message;  // in the output
    } cases[] = {
        {"missing", "--map 9", 2, "liftshot-sim: content error: Level/Stage 9: no such map in the content folder"},
        {"deep", "--map 5", 2, "Stage 5.json: byte 286: nested deeper than 256 levels"},
        {"huge", "--map 6", 2, "Stage 6.json: not valid JSON: [json.exception.out_of_range.406] number overflow"},
        {"script", "--map 3 --script " + (dir / "nan.txt").string(), 2, "nan.txt:2: \"nan\" is not a time in seconds"},
        {"zero", "--map 3 --script /dev/zero", 2, "liftshot-sim: /dev/zero: is not a regular file"},
        {"nanmax", "--map 3 --max-seconds nan", 2, "expected game seconds above 0 and at most 86400, got nan"},
        {"infmax", "--map 3 --max-seconds inf", 2, "expected game seconds above 0 and at most 86400, got inf"},
        {"nanreturn", "--map 3 --return-to-front nan", 2, "expected game seconds from 0 and at most 86400, got nan"},
        {"garbage-settings", "--map 3", 0, "ill-formed UTF-8 byte; last read: '\\\"\\\\xFF'; using the bundled settings"},
    };
    for (const Case& c : cases) {
        SimRun r = runSim("--data-dir " + (c.data == "garbage-settings" ? garbage : dir / c.data).string() + base + " " +
                          c.flags);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.flags << "\n" << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.flags << "\n" << r.out;
        if (c.exitCode == 0) {
            EXPECT_NO_THROW(nlohmann::json::parse(r.out)) << r.out;
        }
    }
}

// SIGTERM and SIGINT end a run between frames, with its summary and the saves written (the
// signal may come before the first frame on a slow machine: the run then ends there).
TEST_F(Sim, ATerminationSignalEndsTheRunWithItsSummary) {
    for (int signal : {SIGTERM, SIGINT}) {
        const std::string data = (dir / ("signal-" + std::to_string(signal))).string();
        const std::string cmd = std::string(LIFTSHOT_SIM) + " --data-dir " + data + " --content " GAME_CONTENT
                                " --map 3 --max-seconds 86400 > " + data + ".out 2>&1";
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            execl("/bin/sh", "sh", "-c", ("exec " + cmd).c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // Once the store holds the map number the run is in its frames.
        for (int i = 0; i < 400 && !fs::exists(fs::path(data) / "log.txt"); ++i) usleep(10000);
        usleep(300000);
        kill(child, signal);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        std::ifstream in(data + ".out");
        std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto summary = nlohmann::json::parse(out);
        EXPECT_EQ(summary["signal"], signal == SIGTERM ? "SIGTERM" : "SIGINT");
        EXPECT_EQ(summary["map"], 3);
        engine::Store& store = engine::Store::instance();
        ASSERT_TRUE(store.open(data));
        EXPECT_EQ(Utils::GetStage(), 3);
        store.close();
    }
}
