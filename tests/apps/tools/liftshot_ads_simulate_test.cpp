// liftshot-ads simulate: players on simulated devices through the real orchestrator, adapters and
// desktop test network, held against the record's caps, spacing, starts and special conditions.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "apps/tools/liftshot-ads/ads_simulate.h"
#include "tests/apps/tools/policy_file_test.h"
#include "tests/support/shipped_content.h"

namespace {

using liftshot::tools::kInterstitial;
using liftshot::tools::kRewarded;
using J = nlohmann::ordered_json;

using testsupport::shippedContentDir;

// Simulates players under a small ad policy and checks that the shows counted afterwards obey it.
// A test first writes its record to the fixture's file, then takes one of two routes: simulateAds
// returns raw tallies per player-day, session and spacing, while the command route gives an exit
// code and the printed JSON summary. The file has to be written before either route runs, since
// both are handed just its path. Checks that a count is zero are mostly paired with a cap count
// above zero, which shows that ads were asked for and held back.
class AdsSimulate : public adstooltest::PolicyFileTest {
protected:
    // A remote configuration whose "default" record sets `record`. App-open moments are off
    // unless the record turns them on: their interstitials would count among the ones measured.
    void writePolicy(J record) {
        if (!record.contains("cf_open_ad_showat")) record["cf_open_ad_showat"] = -1;
        // The inner dump makes the region table a string, the form the configuration expects; an
        // object in its place is refused.
        std::ofstream(file) << J{{"ads_region_android", J{{"default", record}}.dump()}}.dump();
    }

    // Describes a run over the file last written by writePolicy, using its "default" record. The
    // seed is fixed, so two runs with equal sizes differ just by their policy.
    liftshot::tools::SimulationInput input(int players, int days) {
        liftshot::tools::SimulationInput in;
        in.remoteConfig = file.string();
        in.country = "default";
        in.players = players;
        in.days = days;
        in.seed = 7;
        in.figures = liftshot::tools::PlayerModelFigures::load(shippedContentDir() + "/settings/player_model.json");
        std::string why;
        // An EXPECT and not an ASSERT, because a fatal assertion returns without a value and so
        // cannot be used in a function that returns one.
        EXPECT_TRUE(platform::desktop::AdProfile::load(shippedContentDir() + "/settings/test_ad_network.json", in.profile, &why)) << why;
        return in;
    }

    // Takes args by value, so filling in the content folder leaves the caller's copy alone. Both
    // streams are emptied first, which lets a test parse out as one JSON document or compare two
    // runs directly.
    int command(liftshot::tools::SimulateArgs args) {
        args.contentDir = shippedContentDir();
        out.str("");
        err.str("");
        return liftshot::tools::simulateAdsCommand(args, out, err);
    }

    // A name missing from the tally fails the test and gives -1, so it cannot pass for a cap that
    // was hit zero times, nor for one that was hit.
    static int capHits(const liftshot::tools::SimulationTally& t, const std::string& key) {
        for (const auto& [name, count] : t.capsHit)
            if (name == key) return count;
        ADD_FAILURE() << "no cap " << key;
        return -1;
    }
};

TEST_F(AdsSimulate, ADailyCapOfThreeAndASpacingOfSixtySecondsHoldInTheOutput) {
    // The level start of 1 and the fullDeltatime of 60 seconds leave room for far more than three
    // shows a day, so both the cap and the spacing come into play.
    writePolicy({{"fullTotalOfday", 3}, {"fullDeltatime", 60}, {"fullLevelStart", 1}, {"defaultFullNumover", 1},
                 {"step_show_full", "cir:6#re:0"}});
    ASSERT_EQ(command({.file = file.string(), .players = 20, .days = 3}), 0) << err.str();
    const J summary = J::parse(out.str());
    const J& inter = summary["formats"]["interstitial"];
    EXPECT_EQ(summary["record"]["fullTotalOfday"], 3);
    EXPECT_EQ(summary["record"]["fullDeltatime"], 60);
    EXPECT_LE(inter["perPlayerDay"]["max"].get<double>(), 3);
    // The players play far more levels than three ads need, so the cap is what stops them.
    EXPECT_EQ(inter["perPlayerDay"]["p50"].get<double>(), 3);
    // The two bounds work together: at least 60 shows that no pair came too early, and below 75
    // shows that the spacing was really what some ads waited for.
    EXPECT_GE(inter["minSpacingSeconds"].get<double>(), 60);
    EXPECT_LT(inter["minSpacingSeconds"].get<double>(), 75) << "some shows wait just the spacing";
    EXPECT_GT(summary["capsHit"]["fullTotalOfday"].get<int>(), 0);
    EXPECT_GT(summary["capsHit"]["fullDeltatime"].get<int>(), 0);
}

TEST_F(AdsSimulate, TheDailyCapStartsAgainOnEachNewDay) {
    writePolicy({{"fullTotalOfday", 2}, {"fullDeltatime", 1}, {"fullLevelStart", 1}, {"defaultFullNumover", 1}});
    const auto tally = liftshot::tools::simulateAds(input(5, 3));
    const auto& perDay = tally.perPlayerDay[kInterstitial];
    // Five players over three days give 15 entries. Stopping on another size keeps the indexing
    // below in range.
    ASSERT_EQ(perDay.size(), 15u);
    for (int p = 0; p < 5; ++p)
        for (int d = 0; d < 3; ++d) EXPECT_EQ(perDay[static_cast<size_t>(p * 3 + d)], 2) << "player " << p << " day " << d;
}

TEST_F(AdsSimulate, LevelAndLaunchStartsHoldInterstitialsBack) {
    // No interstitial before the third launch.
    writePolicy({{"fullSessionStart", 3}, {"fullDeltatime", 1}, {"defaultFullNumover", 1}});
    const auto launches = liftshot::tools::simulateAds(input(6, 2));
    const auto& perSession = launches.perSession[kInterstitial];
    ASSERT_EQ(perSession.size(), launches.launchOfSession.size());
    int before = 0, after = 0;
    // The conditional picks one of the two variables itself, and the sum is added to it. Shows
    // from launch 2 go to before and those from launch 3 to after; the size check above keeps the
    // two lists in step.
    for (size_t i = 0; i < perSession.size(); ++i) (launches.launchOfSession[i] < 3 ? before : after) += perSession[i];
    EXPECT_EQ(before, 0);
    // Without this, a run that showed no interstitials at all would pass the check on before.
    EXPECT_GT(after, 0);
    EXPECT_GT(capHits(launches, "fullSessionStart"), 0);

    // A level start beyond every level played: no interstitial at all, and that start says why.
    writePolicy({{"fullLevelStart", 1000}, {"fullDeltatime", 1}, {"defaultFullNumover", 1}});
    const auto levels = liftshot::tools::simulateAds(input(3, 1));
    for (int n : levels.perPlayerDay[kInterstitial]) EXPECT_EQ(n, 0);
    EXPECT_GT(capHits(levels, "fullLevelStart"), 0);
    EXPECT_GT(levels.perPlayerDay[kRewarded].front(), 0) << "rewarded ads have no such starts";
}

TEST_F(AdsSimulate, ASpecialConditionOnTheLaunchCountReplacesTheSpacing) {
    // Every launch lies in the condition: its 90 s spacing replaces the record's 20 s.
    J special = {{"type", 0}, {"data", J::array({J{{"start", 0}, {"end", 100000}, {"delta", 90000}}})}};
    writePolicy({{"fullDeltatime", 20}, {"fullLevelStart", 1}, {"defaultFullNumover", 1}, {"special_con", special}});
    const auto tally = liftshot::tools::simulateAds(input(10, 2));
    const auto& spacing = tally.spacingSeconds[kInterstitial];
    // min_element on an empty list returns the end iterator, which must not be dereferenced.
    ASSERT_FALSE(spacing.empty());
    EXPECT_GE(*std::min_element(spacing.begin(), spacing.end()), 90);
    EXPECT_GT(capHits(tally, "special_con"), 0);
    // Holds are counted under the rule that applied: with the condition covering all launches, the
    // record's own spacing has to stay at zero.
    EXPECT_EQ(capHits(tally, "fullDeltatime"), 0);
}

TEST_F(AdsSimulate, FormatsSwitchedOffByTheMaskShowNothing) {
    writePolicy({{"maskAdsStatus", 1}});  // banners only
    const auto tally = liftshot::tools::simulateAds(input(4, 1));
    for (int f : {kInterstitial, kRewarded})
        for (int n : tally.perPlayerDay[f]) EXPECT_EQ(n, 0);
    EXPECT_GT(capHits(tally, "maskAdsStatus"), 0);
}

// A return from an absence is the plug-in's app-open moment: with its own ad configured (type 4)
// it shows that ad, counted as app-open; with app-open ads switched off there is none.
TEST_F(AdsSimulate, ReturnsFromAnAbsenceShowThePluginsAppOpenAdOnlyWhenAppOpenAdsAreOn) {
    // Runs the same 20 players and seed with just cf_open_ad_showat changed. Since the record
    // names that key, writePolicy leaves its value as it is. The result is the sum of app-open
    // shows over all player-days.
    auto appOpenShows = [&](int showAt) {
        writePolicy({{"cf_open_ad_typen", 4}, {"cf_open_ad_showat", showAt}, {"cf_open_ad_deltime", 0}});
        const auto tally = liftshot::tools::simulateAds(input(20, 2));
        int shows = 0;
        for (int n : tally.perPlayerDay[liftshot::tools::kAppOpen]) shows += n;
        return shows;
    };
    EXPECT_GT(appOpenShows(1), 0);
    EXPECT_EQ(appOpenShows(-1), 0);
}

TEST_F(AdsSimulate, PrintsExactlyTheNamedMembersAndASeedRepeatsTheRun) {
    writePolicy({{"fullDeltatime", 30}});
    ASSERT_EQ(command({.file = file.string(), .country = "US", .players = 4, .days = 2, .seed = 3}), 0) << err.str();
    const std::string first = out.str();
    const J summary = J::parse(first);
    std::vector<std::string> keys;
    for (const auto& [key, value] : summary.items()) keys.push_back(key);
    // The ordered type keeps the members as printed, so this fixes their order as well as their
    // names, and an extra member fails too.
    EXPECT_EQ(keys, (std::vector<std::string>{"country", "record", "players", "days", "formats", "capsHit",
                                              "revenuePerPlayerDay"}));
    // The country was passed as "US"; the summary gives it in lower case.
    EXPECT_EQ(summary["country"], "us");
    EXPECT_EQ(summary["record"]["region"], "default") << "us has no record of its own here";
    for (const char* format : {"interstitial", "rewarded", "banner", "appOpen"}) {
        const J& f = summary["formats"][format];
        for (const char* stat : {"mean", "p50", "p90", "max"}) EXPECT_TRUE(f["perPlayerDay"][stat].is_number()) << format;
        const bool fullScreen = std::string(format) == "interstitial" || std::string(format) == "rewarded";
        // Compared for equality, so a spacing figure that turns up under banner or appOpen fails
        // just like one missing from interstitial or rewarded.
        EXPECT_EQ(f.contains("minSpacingSeconds"), fullScreen) << format;
        EXPECT_EQ(f.contains("medianSpacingSeconds"), fullScreen) << format;
    }
    EXPECT_GT(summary["revenuePerPlayerDay"]["mean"].get<double>(), 0);
    // Every level asks for the top banner, as the game does: its impressions are counted.
    EXPECT_GT(summary["formats"]["banner"]["perPlayerDay"]["mean"].get<double>(), 0);

    ASSERT_EQ(command({.file = file.string(), .country = "US", .players = 4, .days = 2, .seed = 3}), 0);
    EXPECT_EQ(out.str(), first);
    // Just the seed differs from the first run, so a changed output shows that the seed reaches
    // the simulation.
    ASSERT_EQ(command({.file = file.string(), .country = "US", .players = 4, .days = 2, .seed = 4}), 0);
    EXPECT_NE(out.str(), first);
}

TEST_F(AdsSimulate, BadArgumentsAndFilesAreRefusedWithTheReason) {
    // The code separates the two kinds of refusal: 2 for an argument out of range, 1 for a file
    // that cannot be read, accepted or written.
    struct Case {
        const char* what;
        std::string fileText;  // empty: no file
        liftshot::tools::SimulateArgs args;
        int code;
        const char* message;
    };
    const std::string good = J{{"ads_region_android", J{{"default", J::object()}}.dump()}}.dump();
    const std::string twice = J{{"ads_region_android", J{{"us", J::object()}, {"gb,us", J::object()}}.dump()}}.dump();
    // The player-day case multiplies two values: 100000 players over 11 days make 1100000, above
    // the limit of 1000000.
    const std::vector<Case> cases = {
        {"country of three letters", good, {.country = "usa"}, 2, "--country usa: expected a two-letter"},
        {"country with a digit", good, {.country = "u1"}, 2, "--country u1"},
        {"no players", good, {.players = 0}, 2, "--players 0: expected 1 to"},
        {"no days", good, {.days = 0}, 2, "--days 0: expected 1 to"},
        {"too many player-days", good, {.players = 100000, .days = 11}, 2, "at most 1000000 player-days"},
        {"missing file", "", {}, 1, "cannot be read"},
        {"not JSON", "{\"ads_region_android\": ", {}, 1, "not JSON"},
        {"a value that is not a string", "{\"ads_region_android\": {}}", {}, 1,
         "\"ads_region_android\": expected a string holding JSON, got object"},
        {"a region listed twice", twice, {}, 1, "region us is listed twice"},
        {"a page that cannot be written", good, {.html = "/nonexistent-folder/report.html"}, 1, "cannot be written"},
    };
    for (const Case& c : cases) {
        // Clears the file of the case before, or the missing-file case would find it and be
        // accepted.
        std::filesystem::remove(file);
        if (!c.fileText.empty()) std::ofstream(file) << c.fileText;
        liftshot::tools::SimulateArgs args = c.args;
        args.file = file.string();
        // A case holding 100 players or 7 days is cut to one of each, which keeps the runs short.
        // Values under test, such as 0, 100000 or 11, pass through unchanged.
        args.players = args.players == 100 ? 1 : args.players;
        args.days = args.days == 7 ? 1 : args.days;
        EXPECT_EQ(command(args), c.code) << c.what;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.what << ": " << err.str();
        // Holds for the unwritable page as well: its policy is good, yet no summary may be
        // printed.
        EXPECT_TRUE(out.str().empty()) << c.what;
    }
}

}  // namespace
