#pragma once
// Tests of liftshot-ads commands: a remote-configuration file of the test's own in the temporary
// folder (removed after the test) and the command's two output streams.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace adstooltest {

class PolicyFileTest : public ::testing::Test {
protected:
    std::filesystem::path file;
    std::ostringstream out, err;

    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        file = std::filesystem::temp_directory_path() /
               (std::string("liftshot_ads_") + test->test_suite_name() + "_" + test->name() + ".json");
    }
    void TearDown() override { std::filesystem::remove(file); }
};

}  // namespace adstooltest
