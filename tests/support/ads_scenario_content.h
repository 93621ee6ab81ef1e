#pragma once
// A content folder for the ads scenario: the shipped content with the scenario's two maps
// (tests/apps/liftshot-sim/ads_content/Level) in place of its own Level folder, made of links
// under `dir`.
#include <cstdlib>
#include <filesystem>

#include "tests/support/shipped_content.h"

namespace testsupport {

inline std::filesystem::path adsScenarioContent(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    const fs::path content = dir / "content";
    fs::create_directories(content);
    for (const auto& entry : fs::directory_iterator(shippedContentDir()))
        if (entry.path().filename() != "Level")
            fs::create_directory_symlink(fs::absolute(entry.path()), content / entry.path().filename());
    const char* source = std::getenv("LIFTSHOT_SOURCE_DIR");
    const fs::path maps = fs::path(source ? source : ".") / "tests/apps/liftshot-sim/ads_content/Level";
    fs::create_directory_symlink(fs::absolute(maps), content / "Level");
    return content;
}

}  // namespace testsupport
