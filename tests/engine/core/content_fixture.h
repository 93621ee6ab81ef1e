/*
 * Ties a temporary folder's life to one gtest test: SetUp makes it, the test body fills it,
 * TearDown deletes it.
 */
#pragma once
// A content folder made fresh for each test, with files written by the test.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace enginetest {

class ContentFixture : public ::testing::Test {
protected:
    // A derived fixture that overrides this has to call it before using dir or write.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("liftshot-content-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left for this test.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void write(const std::string& relative, const std::string& text) {
        auto file = dir / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    std::filesystem::path dir;
};

}  // namespace enginetest
