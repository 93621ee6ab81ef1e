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

// Writes a remote configuration to a file, runs the lint on it and compares the return code with
// the text left in two string streams. The path and both streams come from the base fixture, and
// the streams keep their text from one run to the next, so the loops over cases empty what they
// check before linting again. An accepted file gives 0 with its report in out; a refused one gives
// 1 with the reason in err. Truncated JSON and a missing path go to lintAdsConfig directly, since
// a JSON value cannot express them.
class AdsLint : public adstooltest::PolicyFileTest {
protected:
    int lint(const nlohmann::ordered_json& remote) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the lint opens the file. Opening it truncates, so a second call in the same test
        // replaces the earlier configuration.
        std::ofstream(file) << remote.dump();
        return liftshot::tools::lintAdsConfig(file.string(), out, err);
    }
};

TEST_F(AdsLint, PrintsTheRecordOfEveryRegion) {
    nlohmann::json region = {{"default", {{"step_show_full", "cir:6,0#re:0,10"}, {"fullDeltatime", 25}}},
                             {"us,gb", {{"step_show_gift", "cir:6#re:3"}, {"interval_showfull", "1,10,2;10,5,3"}}}};
    // The region table travels as a string: this dump() turns it into text, and the dump in lint()
    // then escapes that text inside the outer object.
    ASSERT_EQ(lint({{"ads_region_android", region.dump()}}), 0) << err.str();
    std::string text = out.str();
    EXPECT_NE(text.find("region default\n"), std::string::npos);
    EXPECT_NE(text.find("region gb\n"), std::string::npos);
    EXPECT_NE(text.find("interstitial: rotation [6, 0] fallback [0, 10]"), std::string::npos);
    // fullDeltatime is given in seconds and reported in milliseconds, so 25 becomes 25000.
    EXPECT_NE(text.find("25000 ms apart"), std::string::npos);
    EXPECT_NE(text.find("rewarded: rotation [6] fallback [3]"), std::string::npos);
    // The expected quote closes after the first group, so "1,10,2;10,5,3" has to be split at the
    // semicolon.
    EXPECT_NE(text.find("intervals \"1,10,2\""), std::string::npos);
    EXPECT_NE(text.find("any other country uses region default"), std::string::npos);
    EXPECT_TRUE(err.str().empty());
}

TEST_F(AdsLint, ReportsTheErrorAndWhereTheParseStopped) {
    // The ordered type keeps "us" ahead of "gb,us", so the repeat is met inside the joined key, as
    // the expected path says. Plain nlohmann::json sorts its keys, which would put "gb,us" first
    // and move the stop to the later "us".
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
    // err still holds the "not JSON" message of the first run; the check works because the two
    // texts differ.
    EXPECT_NE(err.str().find("cannot be read"), std::string::npos);
}

TEST_F(AdsLint, ChecksTheFlagsAndTheUpdatePromptBesideThePolicy) {
    // There is no region table here and the result is still 0, so the flags and the update prompt
    // are checked without one.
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

// What the game would read some other way is an error of the lint, with the region and field.
TEST_F(AdsLint, RefusesWhatTheGameWouldQuietlyMisread) {
    using J = nlohmann::ordered_json;
    auto regions = [](const J& entry) { return J{{"ads_region_android", J{{"default", entry}}.dump()}}; };
    // Written as text: building it as an ordered object would itself take quadratic time.
    std::string manyRegions = "{";
    // Builds {"0r":{},"1r":{},...} with 100000 distinct keys, ten times the 10000 members the lint
    // accepts in an object.
    for (int i = 0; i < 100000; ++i) manyRegions.append(i ? ",\"" : "\"").append(std::to_string(i)).append("r\":{}");
    manyRegions += "}";
    J manyKeys = J::object();
    std::string joined = "default";
    // A single JSON member names 1001 regions, default plus 0r to 999r. That is one past the limit
    // of 1000, which therefore counts the names between the commas and not the members.
    for (int i = 0; i < 1000; ++i) joined.append(",").append(std::to_string(i)).append("r");
    manyKeys[joined] = J::object();
    // error is matched as a substring, so a case may stop before a detail such as the byte
    // position. The run of 100000 brackets does pin it: byte 257 opens the first level past 256.
    struct Case {
        J remote;
        std::string error;
    } cases[] = {
        {regions({{"step_show_full", "cir:-1#re:0"}}),
         "error: region default: interstitial rotation: -1 is not a network (0, 1, 2, 3, 6, 7, 10 or 11)"},
        {regions({{"step_show_gift", "cir:3#re:0,4"}}), "error: region default: rewarded fallback: 4 is not a network"},
        {regions({{"step_show_banner", "cir:99"}}), "error: region default: banner rotation: 99 is not a network"},
        {regions({{"special_con", {{"type", 0}, {"data", {{{"start", 1}, {"end", 5}, {"full", "cir:-1"}}}}}}}),
         "error: region default: special condition step: -1 is not a network"},
        {regions({{"fullShowPlaying", true}}),
         "error: ads_region_android: \"default\": fullShowPlaying: true is a boolean where a number is meant"},
        {J{{"ads_region_android", J{{"default", J::object()}}}},
         "error: \"ads_region_android\": expected a string holding JSON, got object"},
        {J{{"ads_region_android", 5}}, "error: \"ads_region_android\": expected a string holding JSON, got integer"},
        {J{{"ads_region_android", std::string(100000, '[')}}, "error: nested deeper than 256 levels at byte 257"},
        {J{{"ads_region_android", manyRegions}}, "error: an object with more than 10000 members at byte "},
        {J{{"ads_region_android", manyKeys.dump()}}, "error: more than 1000 region keys in one table"},
    };
    for (const Case& c : cases) {
        out.str("");
        err.str("");
        EXPECT_EQ(lint(c.remote), 1) << c.error;
        EXPECT_NE(err.str().find(c.error), std::string::npos) << err.str();
        EXPECT_TRUE(out.str().empty()) << c.error;
    }
}

TEST_F(AdsLint, BundledDefaultsPass) {
    const char* source = std::getenv("LIFTSHOT_SOURCE_DIR");
    // Has to stop the test here, because building a std::string from a null pointer is undefined.
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(liftshot::tools::lintAdsConfig(std::string(source) + "/content/remote/ads_remote_defaults.json", out, err), 0)
        << err.str();
}

}  // namespace
