// A headless game against liftshot-api serving a remote document that changes the ads record and
// a game flag: the delivery is parsed and stored, a rewarded ad's revenue reaches analytics, and
// the attribution events reach attribution.jsonl.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/storage/store.h"
#include "tests/apps/liftshot-sim/run_sim.h"
#include "tests/support/ads_scenario_content.h"
#include "tests/support/api_server_process.h"

namespace fs = std::filesystem;

namespace {

// Matches a substring, so a caller can stop the text before a part that varies, as the fetch time
// below does. The summary must hold "log", since indexing a const object does not add a missing
// key.
bool logHas(const nlohmann::json& summary, const std::string& text) {
    for (const auto& line : summary["log"])
        if (line.get<std::string>().find(text) != std::string::npos) return true;
    return false;
}

// Each line is parsed by itself, and a blank or cut-off one throws. A file that cannot be opened
// gives an empty list, so the caller's expectations have to notice it.
std::vector<nlohmann::json> jsonLines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(RemoteScenario, TheServedDocumentIsParsedStoredAndTheRewardedAdsRevenueIsReported) {
    apitest::TempDir dir("remote-scenario");
    const fs::path api = dir.path() / "api", data = dir.path() / "game";
    fs::create_directories(api);
    fs::create_directories(data);
    const nlohmann::json document = {
        {"ads_region_android", R"({"default": {"fullDeltatime": 45, "giftDeltatime": 2, "step_show_gift": "cir:6#re:0"}})"},
        {"cf_game_mode", "2"},
        {"cf_per_post_adva", "80"},
    };
    // The temporary stream closes at the end of the statement, so the whole document is on disk
    // before the server starts.
    std::ofstream(api / "remote.json") << document.dump();
    apitest::ApiServerProcess server(api.string());
    server.start();

    std::ofstream(data / "profile.json")
        << R"({"seed": 5, "latencyMs": [100, 100], "fillRate": 1, "rewardedSeconds": 3, "rewardedCloseDelaySeconds": 1})";
    // The remote address is joined straight onto base(), which therefore has to end in a slash.
    std::ofstream(data / "settings.json") << nlohmann::json{{"adTestProfile", "profile.json"},
                                                            {"remoteConfig", server.base() + "remote-config"}}
                                                  .dump();
    std::ofstream(dir.path() / "ads.txt") << "4.5 click Hud/Result/Bonus\n";
    simtest::SimRun run = simtest::runSim("--data-dir " + data.string() + " --content " +
                                          testsupport::adsScenarioContent(dir.path()).string() + " --map 0 --script " +
                                          (dir.path() / "ads.txt").string() + " --max-seconds 12");
    // A failed run prints an error instead of a summary, so the test stops here rather than throw
    // in the parser.
    ASSERT_EQ(run.exitCode, 0) << run.out;
    auto summary = nlohmann::json::parse(run.out);
    EXPECT_TRUE(logHas(summary, "mysdk: fir Remote data loaded and ready (last fetch time "));
    EXPECT_TRUE(logHas(summary, "mysdk: parserConfig0"));
    EXPECT_TRUE(logHas(summary, "mysdk: parserConfig1"));
    EXPECT_TRUE(logHas(summary, "event=click_x2_money"));

    // The store is opened only after the game's process has ended. Each default below differs from
    // the expected value, so a key that was never stored fails its check.
    engine::Store& store = engine::Store::instance();
    ASSERT_TRUE(store.open(data.string()));
    // The record gives seconds and the store holds thousandths: 45 becomes 45000 and, below, 2
    // becomes 2000.
    EXPECT_EQ(store.getInt("cf_fullDeltatime", 0), 45000);  // the record in force is stored
    EXPECT_EQ(store.getInt("cf_giftDeltatime", 0), 2000);
    // The document carries this as the text "2"; it must come back as a number.
    EXPECT_EQ(store.getInt("cf_game_mode", -1), 2);
    EXPECT_EQ(store.getInt("mem_va_of_ad_postfir", -1), 80);
    store.close();
    EXPECT_TRUE(fs::exists(data / "remote_config.json"));  // kept for the next run

    // The rewarded ads come through AppLovin; the banner's impressions are AdMob's, in micros.
    bool rewardedImpression = false;
    for (const auto& line : jsonLines(data / "analytics.jsonl")) {
        if (line["service"] != "analytics" || line["event"] != "ad_impression") continue;
        // value() returns "" when the key is absent, so an impression without a network goes on to
        // the AppLovin checks.
        if (line["params"].value("network", "") == "admob") {
            EXPECT_TRUE(line["params"].contains("valuemicros")) << line.dump();
            continue;
        }
        rewardedImpression = true;
        EXPECT_EQ(line["params"]["ad_platform"], "AppLovin") << line.dump();
        EXPECT_EQ(line["params"]["currency"], "USD");
        EXPECT_TRUE(line["params"].contains("value"));
        EXPECT_TRUE(line["params"].contains("ad_format"));
    }
    // Without this flag a log with no rewarded impression would pass, as the loop would check
    // nothing.
    EXPECT_TRUE(rewardedImpression);
    std::vector<std::string> attribution;
    for (const auto& line : jsonLines(data / "attribution.jsonl")) attribution.push_back(line["event"]);
    // Comparing whole lists fixes the order and the count: a repeated or additional event fails
    // too.
    EXPECT_EQ(attribution, (std::vector<std::string>{"start", "Retention", "AdsGift", "AdsTotal"}));
}

}  // namespace
