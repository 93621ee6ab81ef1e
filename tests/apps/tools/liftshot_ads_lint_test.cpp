// liftshot-ads lint on remote-configuration files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "apps/tools/liftshot-ads/ads_lint.h"
#include "tests/apps/tools/policy_file_test.h"

namespace {

class AdsLint : public adstooltest::PolicyFileTest {
protected:
    int lint(const nlohmann::ordered_json& remote) {
        std::ofstream(file) << remote.dump();
        return liftshot::tools::lintAdsConfig(file.string(), out, err);
    }
};

TEST_F(AdsLint, PrintsTheRecordOfEveryRegion) {
    nlohmann::json region = {{"default", {{"step_show_full", "cir:6,0#re:0,10"}, {"fullDeltatime", 25}}},
                             {"us,gb", {{"step_show_gift", "cir:6#re:3"}, {"interval_showfull", "1,10,2;10,5,3"}}}};
    ASSERT_EQ(lint({{"ads_region_android", region.dump()}}), 0) << err.str();
    std::string text = out.str();
    EXPECT_NE(text.find("region default\n"), std::string::npos);
    EXPECT_NE(text.find("region gb\n"), std::string::npos);
    EXPECT_NE(text.find("interstitial: rotation [6, 0] fallback [0, 10]"), std::string::npos);
    EXPECT_NE(text.find("25000 ms apart"), std::string::npos);
    EXPECT_NE(text.find("rewarded: rotation [6] fallback [3]"), std::string::npos);
    EXPECT_NE(text.find("intervals \"1,10,2\""), std::string::npos);
    EXPECT_NE(text.find("any other country uses region default"), std::string::npos);
    EXPECT_TRUE(err.str().empty());
}

TEST_F(AdsLint, ReportsTheErrorAndWhereTheParseStopped) {
    nlohmann::ordered_json region = {{"default", nlohmann::json::object()}, {"us", nlohmann::json::object()},
                             {"gb,us", nlohmann::json::object()}};
    EXPECT_EQ(lint({{"ads_region_android", region.dump()}}), 1);
    EXPECT_NE(err.str().find("error: region us is listed twice"), std::string::npos);
    EXPECT_NE(err.str().find("the parse stopped at ads_region_android > \"gb,us\" > us"), std::string::npos);
    EXPECT_TRUE(out.str().empty());
}

TEST_F(AdsLint, FilesThatAreNotRemoteConfigurations) {
    std::ofstream(file) << "{\"ads_region_android\": ";
    EXPECT_EQ(liftshot::tools::lintAdsConfig(file.string(), out, err), 1);
    EXPECT_NE(err.str().find("not JSON"), std::string::npos);
    EXPECT_EQ(liftshot::tools::lintAdsConfig((file.string() + ".missing"), out, err), 1);
    EXPECT_NE(err.str().find("cannot be read"), std::string::npos);
}

TEST_F(AdsLint, ChecksTheFlagsAndTheUpdatePromptBesideThePolicy) {
    EXPECT_EQ(lint({{"cf_game_mode", "2"},
                    {"LvShowRate", "3,8,15"},
                    {"cf_url_mylog", "https://log.studio.example/"},
                    {"cf_game_update_android", R"({"status": 1, "version": 27, "link": "https://store.example/x"})"}}),
              0)
        << err.str();
    EXPECT_NE(out.str().find("game flag cf_game_mode -> cf_game_mode: 2"), std::string::npos);
    EXPECT_NE(out.str().find("update prompt: version 27, status 1"), std::string::npos);
    struct Case {
        const char* key;
        const char* value;
        const char* problem;
    };
    for (const Case& c : {Case{"cf_per_post_adva", "120", "cf_per_post_adva: a percentage from 0 to 100, got 120"},
                          Case{"cf_first_shooting_game", "yes", "cf_first_shooting_game: not an integer: yes"},
                          Case{"cf_url_mylog", "file:///etc/passwd", "cf_url_mylog: not an http or https address"},
                          Case{"LvShowRate", "3,x", "LvShowRate: not a comma list of levels"},
                          Case{"cf_game_update_android", R"({"version": "new"})", "cf_game_update_android: version"}}) {
        SCOPED_TRACE(c.key);
        err.str("");
        EXPECT_EQ(lint({{c.key, c.value}}), 1);
        EXPECT_NE(err.str().find(std::string("error: ") + c.problem), std::string::npos) << err.str();
    }
}

TEST_F(AdsLint, BundledDefaultsPass) {
    const char* source = std::getenv("LIFTSHOT_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(liftshot::tools::lintAdsConfig(std::string(source) + "/content/remote/ads_remote_defaults.json", out, err), 0)
        << err.str();
}

}  // namespace
