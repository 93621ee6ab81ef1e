// Runs recorded in the window and played back headless: the window app with --record and
// --summary, then liftshot-sim --replay of its recording, whose summary must be the window's
// (numbers to 1e-4). The runs: the autoplayer winning map 1 on the wall clock's steps; a death
// on map 4 with the continue taken for a rewarded ad; the same death with the level lost; the
// title with remote values from a web address. The deaths use --fixed-step so that the player
// dies at the same place on every machine; the ad network keeps the wall clock in both.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <SDL.h>

#include <algorithm>

#include "apps/liftshot/app.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/json/json.h"
#include "engine/storage/store.h"
#include "game/save/utils.h"
#include "tests/engine/net/local_server.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& file) { return (std::stringstream() << std::ifstream(file).rdbuf()).str(); }

// Every member and element equal, numbers to 1e-4; the first difference is named.
void expectSame(const engine::Json& window, const engine::Json& replay, const std::string& path = "summary") {
    if (window.is_number() && replay.is_number()) {
        EXPECT_NEAR(window.get<double>(), replay.get<double>(), 1e-4) << path;
        return;
    }
    ASSERT_EQ(window.type(), replay.type()) << path << ": " << window.dump() << " / " << replay.dump();
    if (window.is_object()) {
        ASSERT_EQ(window.size(), replay.size()) << path << ": " << window.dump() << " / " << replay.dump();
        for (auto it = window.begin(); it != window.end(); ++it) {
            ASSERT_TRUE(replay.contains(it.key())) << path << "." << it.key() << " is missing in the replay";
            expectSame(*it, replay[it.key()], path + "." + it.key());
        }
    } else if (window.is_array()) {
        ASSERT_EQ(window.size(), replay.size()) << path;
        for (size_t i = 0; i < window.size(); ++i) expectSame(window[i], replay[i], path + "[" + std::to_string(i) + "]");
    } else {
        EXPECT_EQ(window, replay) << path;
    }
}

class ReplayWindow : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("liftshot-replay-window-" + std::to_string(getpid()));
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // The saved data the run starts with; the window opens the store itself afterwards.
    void startAt(int map, float health) {
        engine::Store& store = engine::Store::instance();
        ASSERT_TRUE(store.open((dir / "data").string()));
        Utils::SetStage(map);
        Utils::SetValueHealth(health);
        store.close();
    }
    // A profile of the test network that fills every request quickly, with short creatives.
    void quickAds() {
        std::ofstream(dir / "data" / "profile.json")
            << R"({"latencyMs": [100, 300], "fillRate": 1, "rewardedSeconds": 4, "rewardedCloseDelaySeconds": 1,
                  "interstitialSeconds": 3, "interstitialCloseDelaySeconds": 1})";
        std::ofstream(dir / "data" / "settings.json") << R"({"adTestProfile": "profile.json"})";
    }

    // Records a window run of `seconds` with `flags`.
    void record(const std::string& flags, double seconds) {
        const std::string cmd = std::string(LIFTSHOT_APP) + " --data-dir " + (dir / "data").string() +
                                " --content " SHIPPED_CONTENT " --width 540 --height 960 " + flags + " --quit-after " +
                                std::to_string(seconds) + " --record " + (dir / "run.jsonl").string() + " --summary " +
                                (dir / "window.json").string() + " > " + (dir / "out.txt").string() + " 2>&1";
        int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << slurp(dir / "out.txt");
    }
    // Replays the recording; returns the window's summary after checking the replay's against it.
    engine::Json replayAndCompare() {
        const std::string replay = std::string(LIFTSHOT_SIM) + " --replay " + (dir / "run.jsonl").string() +
                                   " --content " SHIPPED_CONTENT " > " + (dir / "replay.json").string() + " 2> " +
                                   (dir / "replay-err.txt").string();
        int status = std::system(replay.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << slurp(dir / "replay-err.txt");
        auto window = engine::json::parse(slurp(dir / "window.json"));
        auto replayed = engine::json::parse(slurp(dir / "replay.json"));
        if (!window || !replayed) {
            ADD_FAILURE() << "no summary: " << slurp(dir / "window.json") << " / " << slurp(dir / "replay.json");
            return {};
        }
        expectSame(*window, *replayed);
        return *window;
    }
    engine::Json recordAndReplay(const std::string& flags, double seconds) {
        record(flags, seconds);
        return replayAndCompare();
    }

    static bool logged(const engine::Json& summary, const std::string& text) {
        for (const auto& line : summary["log"])
            if (line.get<std::string>().find(text) != std::string::npos) return true;
        return false;
    }

    fs::path dir;
};

TEST_F(ReplayWindow, TheAutoplayerWinningMapOneReplaysToTheSameEnd) {
    startAt(1, 5);
    const engine::Json summary = recordAndReplay("--bot", 30);
    EXPECT_TRUE(logged(summary, "stage_001_level_000_win")) << summary.dump();
    EXPECT_GE(summary["map"].get<int>(), 2);
}

TEST_F(ReplayWindow, ADeathContinuedForARewardedAdReplaysToTheSameEnd) {
    startAt(4, 1);
    quickAds();
    const engine::Json summary = recordAndReplay("--bot --seed 1 --fixed-step", 32);
    EXPECT_TRUE(logged(summary, "adformat=REWARDED")) << summary.dump();
    EXPECT_TRUE(logged(summary, "click_btn_ads_continue")) << summary.dump();
    EXPECT_FALSE(logged(summary, "_lose")) << summary.dump();
}

TEST_F(ReplayWindow, ALevelLostReplaysToTheSameEnd) {
    startAt(4, 1);
    quickAds();
    const engine::Json summary = recordAndReplay("--bot --seed 2 --fixed-step", 26);
    EXPECT_TRUE(logged(summary, "click_btn_no_continue")) << summary.dump();
    EXPECT_TRUE(logged(summary, "stage_001_level_000_lose")) << summary.dump();
}

// Remote values fetched from a web address in the window: the recording keeps the answer at the
// frame that completed the fetch, and the replay, with the server gone, parses the same values
// at the same frame to the same end.
TEST_F(ReplayWindow, RemoteValuesFetchedInTheWindowReplayWithoutTheServer) {
    std::atomic<int> asked = 0;
    auto server = std::make_unique<enginetest::LocalServer>();
    server->routes().Get("/remote-config", [&](const httplib::Request&, httplib::Response& res) {
        ++asked;
        res.set_content(R"({"ads_region_android": "{\"default\": {\"fullDeltatime\": 45}}", "cf_game_mode": "1"})",
                        "application/json");
    });
    server->start();
    std::ofstream(dir / "data" / "settings.json") << R"({"remoteConfig": ")" << server->url("/remote-config") << R"("})";
    record("", 3);
    server.reset();  // the replay has nobody to ask
    EXPECT_EQ(asked, 1);
    EXPECT_NE(slurp(dir / "run.jsonl").find(R"(["remote",true,)"), std::string::npos);
    const engine::Json summary = replayAndCompare();
    EXPECT_TRUE(logged(summary, "mysdk: fir Remote data loaded and ready")) << summary.dump();
    EXPECT_TRUE(logged(summary, "mysdk: parserConfig1")) << summary.dump();
}

// A component that presses F12 in the window once, at a given frame.
class PressF12 : public engine::Component {
public:
    uint64_t atFrame = 60;
    void update() override {
        if (world().time().frameCount != atFrame) return;
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_F12;
        e.key.state = SDL_PRESSED;
        SDL_PushEvent(&e);
    }
};

// F12 writes a bug-report folder: the screenshot, the recording so far (which replays to the
// frame of the press) and the log so far.
TEST_F(ReplayWindow, F12WritesABugReportFolderWhoseRecordingReplays) {
    const std::string data = (dir / "data").string();
    ASSERT_TRUE(engine::log::openFile(data + "/log.txt"));
    ASSERT_TRUE(engine::Store::instance().open(data));
    liftshot::AppOptions options;
    options.dataDir = data;
    options.contentDir = SHIPPED_CONTENT;
    options.quitAfter = 2.5;
    options.prepareWorld = [](engine::World& world) {
        engine::GameObject* presser = world.createObject("F12");  // kept over the title's load
        world.dontDestroyOnLoad(presser);
        presser->addComponent<PressF12>();
    };
    EXPECT_EQ(liftshot::runApp(options), 0);
    engine::Store::instance().close();
    engine::log::closeFile();

    const fs::path report = dir / "data" / "bug-report-1";
    for (const char* name : {"screenshot.png", "recording.jsonl", "log.txt"})
        EXPECT_TRUE(fs::exists(report / name)) << name;
    EXPECT_FALSE(fs::exists(dir / "data" / "bug-report-2"));
    EXPECT_NE(slurp(report / "log.txt").find("mysdk: "), std::string::npos);
    // The press came at frame 60 (its frame is in the recording) and was seen in the next poll.
    const std::string recording = slurp(report / "recording.jsonl");
    const auto lines = std::count(recording.begin(), recording.end(), '\n');
    EXPECT_EQ(lines, 1 + 61);
    const std::string replay = std::string(LIFTSHOT_SIM) + " --replay " + (report / "recording.jsonl").string() +
                               " --content " SHIPPED_CONTENT " > " + (dir / "replay.json").string();
    ASSERT_EQ(std::system(replay.c_str()), 0);
    auto summary = engine::json::parse(slurp(dir / "replay.json"));
    ASSERT_TRUE(summary);
    EXPECT_EQ((*summary)["frames"], 61);
}

}  // namespace
