// The desktop stand-ins: device facts and the JSON-lines event files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/storage/store.h"
#include "platform/desktop/desktop_services.h"
#include "sdk/plugin/ads_process_cb.h"
#include "sdk/plugin/game_helper.h"
#include "sdk/plugin/plugin_messages.h"
#include "sdk/services/adjust_helper.h"
#include "sdk/services/fir_helper.h"

using platform::desktop::DesktopPlugin;
using platform::desktop::DesktopPluginSettings;
using platform::desktop::DesktopServices;

namespace {

// Parses each line as a JSON document of its own. A malformed line throws and so fails the calling
// test, while a file that can't be opened gives an empty list.
std::vector<nlohmann::json> readLines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Gives each test an empty in-memory store, an empty callback queue and a folder of its own. The
// store and the queue are shared by the whole process, so without the reset one test's saved
// values or waiting messages would reach the next.
class Desktop : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        engine::Store::instance().openInMemory();
        mygame::sdk::AdsProcessCB::clearAll();
        dir = std::filesystem::temp_directory_path() /
              ("liftshot_desktop_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears whatever an earlier run with the same seed and test name left, since the event
        // files are appended to and old lines would upset the counts.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        mygame::sdk::AdsProcessCB::clearAll();
        std::filesystem::remove_all(dir);
    }
};

TEST(DesktopLocale, LanguageAndCountryOfLocale) {
    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(DesktopPlugin::languageAndCountryOfLocale("en_US.UTF-8"), (P{"en", "us"}));
    // The country ends at the "@" as it does at the "." above, and is lowered: "BR@euro" gives
    // "br".
    EXPECT_EQ(DesktopPlugin::languageAndCountryOfLocale("pt_BR@euro"), (P{"pt", "br"}));
    EXPECT_EQ(DesktopPlugin::languageAndCountryOfLocale("de"), (P{"de", ""}));
    // "C" names no language, so both parts are empty, just as for an empty locale.
    EXPECT_EQ(DesktopPlugin::languageAndCountryOfLocale("C.UTF-8"), (P{"", ""}));
    EXPECT_EQ(DesktopPlugin::languageAndCountryOfLocale(""), (P{"", ""}));
}

TEST_F(Desktop, SettingsWinOverTheLocaleAndTheCodeArrivesAsAMessage) {
    // The settings are given in capitals to show that the codes come back in lower case.
    DesktopPlugin plugin({.country = "GB", .language = "EN", .systemMemoryMB = 1499});
    EXPECT_EQ(plugin.getCountryCode(false), "gb");
    EXPECT_EQ(plugin.getLanguageCode(), "en");
    EXPECT_EQ(plugin.systemMemorySize(), 1499);
    EXPECT_EQ(mygame::sdk::AdsProcessCB::pending(), 1u);  // "HandleGetCountryCode" for GameHelper
    EXPECT_GT(DesktopPlugin().systemMemorySize(), 0);    // from /proc/meminfo
}

// What the plug-in does at a return to the front, for its configuration and its own ad's state.
TEST_F(Desktop, AReturnToTheFrontShowsThePluginsOwnAdOrHandsTheMomentToTheSdk) {
    // One return to the front: the plug-in's configuration and state, then what is expected of it.
    // ownShows and loads leave out the earlier return made when shownBefore is set.
    struct Case {
        const char* name;
        int type, showAt, secondsBetween;
        bool loaded, removed, allowed;
        bool shownBefore;  // the plug-in's own ad showed at the last return, just now
        const char* message;  // to GameAdsHelperBridge, or "" for none
        int ownShows, loads;  // at this return
    };
    // Types 0, 2 and 4 try the plug-in's own ad, while type 1 goes straight to the SDK. With no
    // own ad loaded, types 0 and 2 both start a load but send different messages. Removed open ads
    // or an ad already showing silence both routes.
    const Case cases[] = {
        {"never configured", -1, 0, 0, true, false, true, false, "showOpenAd", 0, 0},
        {"an interstitial type", 1, 1, 30, true, false, true, false, "showOpenAd", 0, 0},
        {"own ad loaded", 4, 1, 30, true, false, true, false, "", 1, 0},
        {"own ad loaded, type 2", 2, 1, 30, true, false, true, false, "", 1, 0},
        {"own ad not loaded", 0, 1, 30, false, false, true, false, "showOpenAd", 0, 1},
        {"own ad not loaded, type 2", 2, 1, 30, false, false, true, false, "showOpenAdsRe", 0, 1},
        {"own ad within its spacing", 4, 1, 30, true, false, true, true, "showOpenAd", 0, 0},
        {"own ad switched off by show-at -1", 4, -1, 30, true, false, true, false, "showOpenAd", 0, 0},
        {"open ads removed", 4, 1, 30, true, true, true, false, "", 0, 0},
        {"an ad is showing", 1, 1, 30, true, false, false, false, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mygame::sdk::AdsProcessCB::clearAll();
        DesktopPlugin plugin;
        int ownShows = 0, loads = 0;
        plugin.appOpenShow = [&](bool first) {
            EXPECT_FALSE(first);
            ++ownShows;
        };
        plugin.appOpenLoaded = [&] { return c.loaded; };
        plugin.appOpenLoad = [&] { ++loads; };
        // A negative type stands for a plug-in that was never configured, so the call is left out
        // altogether.
        if (c.type >= 0) plugin.configAppOpenAd(c.type, c.showAt, 1, c.secondsBetween, "unit");
        if (c.removed) plugin.setRemoveAds4OpenAds(1);
        plugin.setAllowShowOpen(c.allowed);
        // The first return shows the own ad and starts its 30 second spacing, so the return under
        // test falls inside it. The count and the queue are then cleared so that only the second
        // return is measured.
        if (c.shownBefore) {
            plugin.returnToFront();
            ASSERT_EQ(ownShows, 1);
            ownShows = 0;
            mygame::sdk::AdsProcessCB::clearAll();
        }
        std::vector<std::string> messages;
        // The receiver writes to this pass's messages list by reference, so it is replaced below
        // before the list goes out of scope.
        mygame::plugin::Android::setMessageReceiver("GameAdsHelperBridge", [&](const std::string& method, const std::string&) {
            messages.push_back(method);
            return true;
        });
        plugin.returnToFront();
        // Runs the callbacks that are due, so that a queued message reaches the receiver before
        // the checks.
        mygame::sdk::AdsProcessCB::runDue();
        mygame::plugin::Android::setMessageReceiver("GameAdsHelperBridge",
                                                    [](const std::string&, const std::string&) { return false; });
        // The whole list is compared, so a second or unexpected message fails the case too.
        EXPECT_EQ(messages, std::string(c.message).empty() ? std::vector<std::string>{}
                                                            : std::vector<std::string>{c.message});
        EXPECT_EQ(ownShows, c.ownShows);
        EXPECT_EQ(loads, c.loads);
    }
}

TEST_F(Desktop, AdvertisingIdIsMadeOnceAndKept) {
    DesktopPlugin plugin;
    std::string id = plugin.advertisingId();
    EXPECT_EQ(id.size(), 36u);
    // A second plug-in object finds the same id because it is kept in the store, not in the
    // object. Reopening the store empty then makes a new one.
    EXPECT_EQ(DesktopPlugin().advertisingId(), id);
    engine::Store::instance().openInMemory();
    EXPECT_NE(DesktopPlugin().advertisingId(), id);
}

TEST_F(Desktop, EventsAreAppendedAsJsonLines) {
    {
        // The services live in an inner scope so that they are gone before the files are read and
        // the sinks are checked.
        DesktopServices services;
        std::string why;
        ASSERT_TRUE(services.start(dir.string(), {.openLinks = false}, {}, &why)) << why;
        // The bound tells milliseconds since 1970 from seconds, which would be about a thousand
        // times smaller.
        EXPECT_GT(mygame::plugin::Android::GameHelper::CurrentTimeMilisReal(), 1'600'000'000'000);
        mygame::sdk::FIRhelper::logEvent("show_ads_full", {{"where", "clickContimue"}});
        // The attribution sink is called through a pointer, so this must come after start has
        // succeeded.
        mygame::sdk::AnalyticsSinks::attribution->trackEvent("tok", "AdsFull", {{"Count_show_full", "1"}});
    }
    // The wait list is static and would carry the event logged above into later tests.
    mygame::sdk::FIRhelper::listWaitLog.clear();
    auto analytics = readLines(dir / "analytics.jsonl");
    ASSERT_EQ(analytics.size(), 1u);  // the service is not ready yet: only the engine's mirror
    EXPECT_EQ(analytics[0]["service"], "engine");
    EXPECT_EQ(analytics[0]["event"], "show_ads_full");
    EXPECT_EQ(analytics[0]["params"]["where"], "clickContimue");
    auto attribution = readLines(dir / "attribution.jsonl");
    ASSERT_EQ(attribution.size(), 1u);
    EXPECT_EQ(attribution[0]["token"], "tok");
    EXPECT_EQ(attribution[0]["partner"]["Count_show_full"], "1");
    EXPECT_EQ(mygame::sdk::AnalyticsSinks::engine, nullptr);  // uninstalled with the services
}

TEST_F(Desktop, UnwritableDataFolderIsReported) {
    DesktopServices services;
    std::string why;
    // The parent folder "missing" doesn't exist either, and start doesn't create the path. The
    // failure names the file it could not open and leaves no plug-in behind.
    EXPECT_FALSE(services.start((dir / "missing" / "deeper").string(), {}, {}, &why));
    EXPECT_NE(why.find("analytics.jsonl"), std::string::npos);
    EXPECT_EQ(services.plugin(), nullptr);
}

}  // namespace
