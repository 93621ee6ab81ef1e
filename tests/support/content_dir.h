/*
 * Gives a test a temporary folder that lives as long as the object and is filled through write().
 */
#pragma once
// A content folder of its own for one test, removed afterwards.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace engine::testing {

class ContentDir {
public:
    ContentDir() {
        // Null outside a running test, so construct this inside one; a second instance there would
        // share the folder.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("liftshot-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    ~ContentDir() {
        // With an error code, a failed removal doesn't throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string path() const { return dir_.string(); }
    std::string write(const std::string& relative, const std::string& text) const {
        auto file = dir_ / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes here, so the file is complete before its path is returned.
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }

private:
    std::filesystem::path dir_;
};

}  // namespace engine::testing
