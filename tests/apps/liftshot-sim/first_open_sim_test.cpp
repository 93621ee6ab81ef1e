// The SDK's start as liftshot-sim plays it on the shipped content: a new player's first launch
// and the return that follows, each ending with game time running.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "run_sim.h"

namespace fs = std::filesystem;
using simtest::runSim;
using simtest::SimRun;

namespace {

size_t linesWith(const nlohmann::json& summary, const std::string& text) {
    size_t n = 0;
    for (const auto& line : summary["log"]) n += line.get<std::string>().find(text) != std::string::npos;
    return n;
}

TEST(FirstOpenSim, AFreshDataFolderTakesTheFirstOpenPathAndASecondRunTheReturn) {
    const fs::path data = fs::temp_directory_path() / ("liftshot-first-open-" + std::to_string(getpid()));
    fs::remove_all(data);
    const std::string args = "--data-dir " + data.string() + " --content " SHIPPED_CONTENT " --bot --max-seconds 8";

    SimRun first = runSim(args);
    ASSERT_EQ(first.exitCode, 0) << first.out;
    const auto launch1 = nlohmann::json::parse(first.out);
    EXPECT_EQ(linesWith(launch1, "mysdk: ver app install=26"), 1u);
    EXPECT_EQ(linesWith(launch1, "mysdk: SdkManager new day"), 1u);
    EXPECT_GE(linesWith(launch1, "mysdk: isShowOpenAds cfcountopenshow=1, countopenshow=1,"), 1u);
    EXPECT_EQ(linesWith(launch1, "mysdk: doShowFirst isSetAllowShowFirst=False"), 1u) << "once, at the splash's end";
    EXPECT_FALSE(launch1["timePaused"].get<bool>());

    SimRun second = runSim(args);
    ASSERT_EQ(second.exitCode, 0) << second.out;
    const auto launch2 = nlohmann::json::parse(second.out);
    EXPECT_EQ(linesWith(launch2, "mysdk: SdkManager new day"), 0u) << "the same day";
    EXPECT_GE(linesWith(launch2, "countopenshow=2,"), 1u) << "counted as a return";
    EXPECT_EQ(linesWith(launch2, "mysdk: doShowFirst isSetAllowShowFirst=False"), 1u);
    EXPECT_FALSE(launch2["timePaused"].get<bool>());
    fs::remove_all(data);
}

}  // namespace
