// The desktop's remote-configuration service: values from a file or an address, kept with their
// fetch time for the next run, defaults for keys never fetched, and fetches that fail, are
// throttled or cancelled changing nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <atomic>
#include <fstream>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "engine/core/main_queue.h"
#include "platform/desktop/desktop_remote_config.h"
#include "tests/engine/net/local_server.h"

namespace fs = std::filesystem;
using mygame::sdk::FetchStatus;
using platform::desktop::DesktopRemoteConfig;

namespace {

class DesktopRemote : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("liftshot-remote-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::create_directories(dir);
        write("defaults.json", R"({"cf_game_mode": "0", "LvShowRate": "5,10"})");
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    DesktopRemoteConfig::Settings settings(const std::string& source) {
        return {source, (dir / "defaults.json").string(), (dir / "remote_config.json").string(), ""};
    }
    static FetchStatus fetch(DesktopRemoteConfig& remote) {
        std::promise<FetchStatus> answer;
        remote.fetch(0, [&](FetchStatus s) { answer.set_value(s); });
        return answer.get_future().get();
    }
    static void activate(DesktopRemoteConfig& remote) {
        remote.activate([](bool) {});
    }
};

TEST_F(DesktopRemote, FetchedValuesAreKeptForTheNextRunWhoseFetchFails) {
    write("remote.json", R"({"cf_game_mode": "2", "ads_region_android": "{}"})");
    int64_t fetchedAt = 0;
    {
        DesktopRemoteConfig remote(settings((dir / "remote.json").string()));
        EXPECT_EQ(remote.getValue("cf_game_mode"), "0");  // the bundled default until activated
        EXPECT_EQ(remote.lastFetchTimeMs(), 0);
        ASSERT_EQ(fetch(remote), FetchStatus::Success);
        EXPECT_EQ(remote.getValue("cf_game_mode"), "0");
        fetchedAt = remote.lastFetchTimeMs();  // what the SDK logs before it activates
        EXPECT_GT(fetchedAt, 1'600'000'000'000);
        activate(remote);
        EXPECT_EQ(remote.lastFetchTimeMs(), fetchedAt);
        EXPECT_EQ(remote.getValue("cf_game_mode"), "2");
        EXPECT_EQ(remote.getValue("LvShowRate"), "5,10");  // never fetched: the default
        EXPECT_EQ(remote.getValue("absent"), "");
    }
    for (const std::string& bad : {std::string("missing.json"), std::string("broken.json")}) {
        SCOPED_TRACE(bad);
        write("broken.json", R"({"cf_game_mode": 3})");
        DesktopRemoteConfig next(settings((dir / bad).string()));
        EXPECT_EQ(next.getValue("cf_game_mode"), "2");  // the last run's values from the start
        EXPECT_EQ(fetch(next), FetchStatus::Failure);
        activate(next);
        EXPECT_EQ(next.getValue("cf_game_mode"), "2");
        EXPECT_EQ(next.lastFetchTimeMs(), fetchedAt);
    }
}

TEST_F(DesktopRemote, AnAddressIsFetchedOnceAtATimeAndAFetchInFlightIsCancelledAtTheEnd) {
    enginetest::LocalServer server;
    std::atomic<bool> stall = false;
    server.routes().Get("/remote-config", [&](const httplib::Request&, httplib::Response& res) {
        if (stall) server.stall();
        res.set_content(R"({"cf_game_mode": "1"})", "application/json");
    });
    server.start();
    {
        DesktopRemoteConfig remote(settings(server.url("/remote-config")));
        ASSERT_EQ(fetch(remote), FetchStatus::Success);
        activate(remote);
        EXPECT_EQ(remote.getValue("cf_game_mode"), "1");
    }
    stall = true;
    std::promise<FetchStatus> first;
    {
        DesktopRemoteConfig remote(settings(server.url("/remote-config")));
        remote.fetch(0, [&](FetchStatus s) { first.set_value(s); });
        EXPECT_EQ(fetch(remote), FetchStatus::Throttled);
    }  // the end of the run
    EXPECT_EQ(first.get_future().get(), FetchStatus::Cancelled);
    server.release();
}

// Over the wire: a loopback address is fetched, a redirect from it to plain http is not followed.
TEST_F(DesktopRemote, DoesNotFollowARedirectToPlainHttp) {
    enginetest::LocalServer server;
    server.routes().Get("/remote.json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"ads_region_android": "{}"})", "application/json");
    });
    server.routes().Get("/moved", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(server.url("/remote.json"));
    });
    server.start();
    const std::pair<std::string, FetchStatus> cases[] = {{server.url("/remote.json"), FetchStatus::Success},
                                                          {server.url("/moved"), FetchStatus::Failure},
                                                          {"http://config.example.com/ads.json", FetchStatus::Failure}};
    for (const auto& [source, expected] : cases) {
        SCOPED_TRACE(source);
        DesktopRemoteConfig remote(settings(source));
        EXPECT_EQ(fetch(remote), expected);
    }
}

// A window run: the address is read on the service's thread, but the fetch completes (and the
// recording hears its answer) only when the main thread drains its queue; a replay of it asks
// no server and completes the waiting fetch at the drain after the recorded answer is handed in.
TEST_F(DesktopRemote, AWindowRunCompletesAtTheMainThreadsDrainAndItsReplayAsksNoServer) {
    enginetest::LocalServer server;
    std::atomic<int> asked = 0;
    server.routes().Get("/remote-config", [&](const httplib::Request&, httplib::Response& res) {
        ++asked;
        res.set_content(R"({"cf_game_mode": "1"})", "application/json");
    });
    server.start();
    engine::MainQueue mainThread;
    DesktopRemoteConfig::Settings windowed = settings(server.url("/remote-config"));
    windowed.answerInline = true;
    windowed.toMainThread = [&](std::function<void()> work) { mainThread.post(std::move(work)); };
    windowed.clockMs = [] { return int64_t{1'798'000'000'000}; };
    std::vector<std::pair<bool, std::string>> recorded;
    std::vector<FetchStatus> statuses;
    {
        DesktopRemoteConfig remote(windowed);
        remote.setAnswerListener([&](bool ok, const std::string& text) { recorded.emplace_back(ok, text); });
        remote.fetch(0, [&](FetchStatus s) { statuses.push_back(s); });
        while (mainThread.size() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_TRUE(statuses.empty());
        EXPECT_TRUE(recorded.empty());
        mainThread.drain(0);
        ASSERT_EQ(statuses, std::vector<FetchStatus>{FetchStatus::Success});
        ASSERT_EQ(recorded.size(), 1u);
        EXPECT_TRUE(recorded[0].first);
        EXPECT_EQ(recorded[0].second, R"({"cf_game_mode": "1"})");
        activate(remote);
        EXPECT_EQ(remote.getValue("cf_game_mode"), "1");
        EXPECT_EQ(remote.lastFetchTimeMs(), 1'798'000'000'000);  // the run's own clock, as a replay reads it
    }
    EXPECT_EQ(asked, 1);

    fs::remove(dir / "remote_config.json");
    statuses.clear();
    DesktopRemoteConfig replay(windowed);
    replay.replayAnswers();
    replay.replayAnswer(true, R"({"cf_game_mode": "3"})");  // before any fetch: dropped
    replay.fetch(0, [&](FetchStatus s) { statuses.push_back(s); });
    mainThread.drain(0);
    EXPECT_TRUE(statuses.empty());  // waits for its recorded answer
    replay.replayAnswer(recorded[0].first, recorded[0].second);
    EXPECT_TRUE(statuses.empty());  // completes at the drain, as it did in the window
    mainThread.drain(0);
    ASSERT_EQ(statuses, std::vector<FetchStatus>{FetchStatus::Success});
    activate(replay);
    EXPECT_EQ(replay.getValue("cf_game_mode"), "1");
    EXPECT_EQ(asked, 1);
}

// The end of a window run with a fetch on its way: the answer it hands over afterwards does nothing.
TEST_F(DesktopRemote, AnAnswerHandedOverAfterTheRunEndedDoesNothing) {
    engine::MainQueue mainThread;
    DesktopRemoteConfig::Settings windowed = settings("http://127.0.0.1:9/remote.json");
    windowed.toMainThread = [&](std::function<void()> work) { mainThread.post(std::move(work)); };
    bool told = false;
    {
        DesktopRemoteConfig remote(windowed);
        remote.fetch(0, [&](FetchStatus) { told = true; });
        while (mainThread.size() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    mainThread.drain(0);
    EXPECT_FALSE(told);
}

}  // namespace
