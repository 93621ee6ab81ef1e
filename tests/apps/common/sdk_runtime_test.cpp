// The settings file and the SDK a desktop run starts with.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "apps/common/app_settings.h"
#include "platform/desktop/desktop_remote_config.h"
#include "apps/common/sdk_runtime.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/store.h"
#include "sdk/ads/ads_admob_my.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/services/fir_helper.h"
#include "tests/engine/net/local_server.h"

namespace fs = std::filesystem;
using apps::AppSettings;

namespace {

// Gives each test its own pair of throwaway folders: `data`, which starts out empty, and
// `content`, which holds bundled settings and the two files they name. A test writes its overrides
// into `data` and then calls load().
class Folders : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time in separate
        // processes out of each other's files.
        root = fs::temp_directory_path() / ("liftshot-settings-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        data = root / "data";
        content = root / "content";
        fs::create_directories(data);
        fs::create_directories(content / "settings");
        fs::create_directories(content / "remote");
        // The two relative paths start from different places: the profile is found beside
        // settings.json, the remote configuration from the top of the content folder.
        write(content / "settings" / "settings.json",
              R"({"adTestProfile": "test_ad_network.json", "country": "", "remoteConfig": "remote/ads.json"})");
        write(content / "settings" / "test_ad_network.json", R"({"fillRate": 1})");
        write(content / "remote" / "ads.json", "{}");
    }
    void TearDown() override { fs::remove_all(root); }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // anything loads it. Writing again replaces the old text, which the tests that loop over
    // settings rely on.
    static void write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
    AppSettings load(std::vector<std::string>& problems) {
        return AppSettings::load(data.string(), content.string(), problems);
    }
    fs::path root, data, content;
};

TEST_F(Folders, TheBundledSettingsApplyWhenTheDataFolderHasNone) {
    std::vector<std::string> problems;
    AppSettings s = load(problems);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(s.adTestProfile, (content / "settings" / "test_ad_network.json").string());
    EXPECT_EQ(s.remoteConfig, (content / "remote" / "ads.json").string());
    EXPECT_EQ(s.country, "");
}

TEST_F(Folders, TheDataFolderOverridesKeyByKeyAndFindsItsOwnFiles) {
    // The profile has to exist, because a path that leads to no file is reported as a problem and
    // the bundled profile is used instead.
    write(data / "mine.json", "{}");
    write(data / "settings.json", R"({"adTestProfile": "mine.json", "country": "gb"})");
    std::vector<std::string> problems;
    AppSettings s = load(problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(s.adTestProfile, (data / "mine.json").string());
    EXPECT_EQ(s.country, "gb");
    EXPECT_EQ(s.remoteConfig, (content / "remote" / "ads.json").string());  // not overridden
}

// Each bad value is named with its file and key, and the bundled value stays.
TEST_F(Folders, BadValuesAreReportedAndFallBack) {
    // `settings` is the whole text of the data folder's file; `problem` is a fragment to find in
    // the message, so the temporary folder's path need not be spelled out.
    struct Case {
        const char* settings;
        const char* problem;
    };
    const Case cases[] = {
        {R"({"country": "USA"})", "settings.json: \"country\": expected two letters or \"\", got \"USA\""},
        {R"({"country": 44})", "\"country\": expected two letters"},
        {R"({"adTestProfile": ""})", "\"adTestProfile\": expected the path of a profile file"},
        {R"({"adTestProfile": "nowhere.json"})", "nowhere.json: ad test profile not found; using \"test_ad_network.json\""},
        {R"({"remoteConfig": "nowhere.json"})", "nowhere.json: remote configuration file not found"},
        {R"({"contry": "us"})", "\"contry\": not a setting"},
        {R"({"apiServer": "http://api.studio.example/"})", "\"apiServer\": expected an https address"},
        {R"({"logServer": "ftp://127.0.0.1/"})", "\"logServer\": expected an https address"},
        {R"({"country": "us",)", "settings.json: "},
        {R"(["us"])", "expected a JSON object of settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        write(data / "settings.json", c.settings);
        std::vector<std::string> problems;
        AppSettings s = load(problems);
        // Stops the test when the count is wrong, since the next line indexes the list. Exactly
        // one also means that a single bad value does not set off a second report.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        EXPECT_EQ(s.adTestProfile, (content / "settings" / "test_ad_network.json").string());
        EXPECT_EQ(s.remoteConfig, (content / "remote" / "ads.json").string());
        // The bundled country is empty. "us" is accepted too, because the case that is cut short
        // names it before its text breaks off; "USA" and 44 must not get through.
        EXPECT_TRUE(s.country.empty() || s.country == "us");
        EXPECT_EQ(s.apiServer, "");
        EXPECT_EQ(s.logServer, "");
    }
}

TEST_F(Folders, TheStudiosServersAreHttpsOrALocalServer) {
    write(data / "settings.json", R"({"apiServer": "https://api.studio.example/", "logServer": "http://127.0.0.1:8787/"})");
    std::vector<std::string> problems;
    AppSettings s = load(problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(s.apiServer, "https://api.studio.example/");
    EXPECT_EQ(s.logServer, "http://127.0.0.1:8787/");
}

TEST(DesktopRemoteConfig, ReadsAnObjectOfStringsAndRefusesAnythingElse) {
    std::map<std::string, std::string> values;
    std::string why;
    // The value of "b" is JSON text inside a string. Parsing removes one level of escaping and
    // leaves the inner object as text.
    ASSERT_TRUE(platform::desktop::DesktopRemoteConfig::parseValues(R"({"a": "1", "b": "{\"x\": 2}"})", values, &why)) << why;
    EXPECT_EQ(values["b"], "{\"x\": 2}");
    EXPECT_FALSE(platform::desktop::DesktopRemoteConfig::parseValues(R"({"a": 1})", values, &why));
    EXPECT_NE(why.find("\"a\": expected a string"), std::string::npos) << why;
    EXPECT_FALSE(platform::desktop::DesktopRemoteConfig::parseValues("[1]", values, &why));
    // The two entries are "a" and "b" from the first call, still there after both refusals.
    EXPECT_EQ(values.size(), 2u);  // a refused source changes nothing
}

// The whole SDK in a headless world: the remote policy and the country's record arrive, from a
// file or from an address, the country's AdMob floors are in force, and the SDK survives scene
// loads.
TEST_F(Folders, TheSdkStartsWithTheRemotePolicyOfTheSettingsCountry) {
    engine::log::setConsole(false);
    // Each outer value is a string that holds JSON, hence the escaped quotes. The "us" record
    // differs from "default" so that the checks can tell which one was applied.
    const std::string remote = R"({
      "ads_region_android": "{\"default\": {\"step_show_full\": \"cir:6,0#re:0\"}, \"us\": {\"step_show_full\": \"cir:0#re:6\"}}",
      "admob_floor_cpm_android": "{\"us\": {\"cf_full\": \"ca-app-pub-9/us-high\"}}"
    })";
    write(content / "remote" / "ads.json", remote);
    enginetest::LocalServer server;
    // The handler holds `remote` by reference. That works because the server is declared after it
    // and is therefore destroyed first.
    server.routes().Get("/remote.json", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(remote, "application/json");
    });
    server.start();
    // Both sources carry the same text and must give the same results, so each pass starts on a
    // fresh store and clears the static state it leaves.
    for (const std::string& source : {std::string("remote/ads.json"), server.url("/remote.json")}) {
        SCOPED_TRACE(source);
        engine::Store::instance().openInMemory();
        write(data / "settings.json", R"({"country": "us", "remoteConfig": ")" + source + R"("})");
        std::vector<std::string> problems;
        AppSettings settings = load(problems);
        ASSERT_TRUE(problems.empty()) << problems.front();
        {
            // Declared before the world, so it is destroyed after it. The enclosing block ends
            // both before the check that the static Instance is null again.
            apps::SdkRuntime sdk;
            engine::World world(content.string());
            world.registerScene("Empty", [](engine::World&) {});
            std::string why;
            ASSERT_TRUE(sdk.start(world, data.string(), settings, {.headless = true, .simulatedClock = true}, &why)) << why;
            mygame::sdk::AdsHelper* ads = mygame::sdk::AdsHelper::Instance;
            ASSERT_NE(ads, nullptr);
            // The answer from the address comes on the client's thread: give it real time.
            for (int i = 0; i < 500 && ads->currConfig->countrycode != "us"; ++i) {
                world.frame(1.f / 60);
                sdk.advance(17);
                if (i == 5) world.loadScene("Empty");
                // 500 rounds of 2 ms allow at least one second. Running out of rounds does not
                // fail here; the country check below reports it.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            // Comparing with the saved pointer also catches a replacement at another address,
            // which a null check would miss.
            ASSERT_EQ(mygame::sdk::AdsHelper::Instance, ads);  // it outlived the scene load
            std::vector<int> numbers;
            for (const auto& [number, adapter] : ads->listAds()) numbers.push_back(number);
            // Order counts as well as content: the list is not sorted by number, as 10 comes
            // before 6.
            EXPECT_EQ(numbers, (std::vector<int>{0, 10, 6}));
            EXPECT_EQ(ads->currConfig->countrycode, "us");
            // From "cir:0" in the "us" record; the default record has "cir:6,0", with two numbers.
            EXPECT_EQ(ads->currConfig->fullStepShowCircle, std::vector<int>{0});
            auto* admob = dynamic_cast<mygame::sdk::AdsAdmobMy*>(ads->adapter(0));
            ASSERT_NE(admob, nullptr);
            // The remote text names one floor for "cf_full", yet the list has two entries, and the
            // remote one must come first.
            ASSERT_EQ(admob->listFloorFull.size(), 2u);
            EXPECT_EQ(admob->listFloorFull[0].adsid, "ca-app-pub-9/us-high");
            EXPECT_TRUE(fs::exists(data / "analytics.jsonl"));
            world.destroyAll();
        }
        EXPECT_EQ(mygame::sdk::AdsHelper::Instance, nullptr);
        // This list is static and outlives the runtime, so entries left in it would carry over
        // into the next pass.
        mygame::sdk::FIRhelper::listWaitLog.clear();
        engine::Store::instance().close();
    }
}

}  // namespace
