// The game in the window on one map of each look of the campaign and on every boss arena,
// played by the autoplayer from the start of that map's stage record, with a screenshot taken in
// the middle of the fight (kept in LIFTSHOT_SCREENSHOT_DIR as map-<n>.png when it is set).
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

#include "engine/storage/store.h"
#include "game/flow/stage_controller.h"
#include "game/save/utils.h"

namespace fs = std::filesystem;

namespace {

struct Shot {
    int map;
    float at;  // seconds: the title, the loading cover, then the walk in
    const char* what;
};

void PrintTo(const Shot& s, std::ostream* os) { *os << "map " << s.map << " (" << s.what << ")"; }

class MapInTheWindow : public ::testing::TestWithParam<Shot> {};

TEST_P(MapInTheWindow, IsPlayedAndPhotographed) {
    const Shot s = GetParam();
    const fs::path dir = fs::temp_directory_path() / ("liftshot-map-shot-" + std::to_string(getpid()) + "-" +
                                                      std::to_string(s.map));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    engine::Store& store = engine::Store::instance();
    ASSERT_TRUE(store.open((dir / "data").string()));
    StageController::Write(StageController::ForTotal(s.map));
    Utils::SetStage(s.map);
    store.close();

    const fs::path shot = dir / ("map-" + std::to_string(s.map) + ".png");
    const std::string cmd = std::string(LIFTSHOT_APP) + " --data-dir " + (dir / "data").string() +
                            " --content " SHIPPED_CONTENT " --bot --width 540 --height 960 --screenshot " +
                            shot.string() + " --screenshot-at " + std::to_string(s.at) + " --quit-after " +
                            std::to_string(s.at + 0.5f) + " > " + (dir / "out.txt").string() + " 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << std::ifstream(dir / "out.txt").rdbuf();
    const std::string log = (std::stringstream() << std::ifstream(dir / "data" / "log.txt").rdbuf()).str();
    EXPECT_EQ(log.find("Stage Null"), std::string::npos) << "map " << s.map << " did not load";
    // The autoplayer started the level before the picture was taken.
    const StageData record = StageController::ForTotal(s.map);
    char play[48];
    std::snprintf(play, sizeof play, "stage_%03d_level_%03d_play", record.stage, record.level);
    EXPECT_NE(log.find(play), std::string::npos) << "map " << s.map << " was not played: " << log.substr(0, 2000);

    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(shot.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr) << "no PNG of map " << s.map;
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    // A drawn map: walls, floor, characters and the HUD in many colours, not a blank screen.
    std::set<int> colours;
    for (int i = 0; i < w * h; i += 97) colours.insert(px[3 * i] << 16 | px[3 * i + 1] << 8 | px[3 * i + 2]);
    EXPECT_GT(colours.size(), 40u) << "map " << s.map;
    stbi_image_free(px);
    if (const char* keep = std::getenv("LIFTSHOT_SCREENSHOT_DIR"))
        fs::copy_file(shot, fs::path(keep) / shot.filename(), fs::copy_options::overwrite_existing);
    fs::remove_all(dir);
}

// One map of each look, then every boss arena.
INSTANTIATE_TEST_SUITE_P(
    Looks, MapInTheWindow,
    ::testing::Values(Shot{1, 14, "storeroom"}, Shot{11, 14, "building site"}, Shot{16, 14, "city"},
                      Shot{21, 14, "laboratory"}, Shot{26, 14, "foundry"}, Shot{46, 14, "ninja garden"},
                      Shot{51, 14, "fortress"}),
    [](const auto& info) { return "map_" + std::to_string(info.param.map); });
INSTANTIATE_TEST_SUITE_P(BossArenas, MapInTheWindow,
                         ::testing::Values(Shot{5, 24, "golem"}, Shot{10, 24, "knife master"}, Shot{15, 24, "spear"},
                                           Shot{20, 24, "bomber"}, Shot{25, 24, "flame"}, Shot{30, 24, "mage"},
                                           Shot{35, 24, "nova"}, Shot{40, 24, "super nova"},
                                           Shot{45, 24, "wolverine"}, Shot{50, 24, "ninja"},
                                           Shot{55, 24, "golem returns"}, Shot{60, 24, "knife master returns"}),
                         [](const auto& info) { return "map_" + std::to_string(info.param.map); });

}  // namespace
