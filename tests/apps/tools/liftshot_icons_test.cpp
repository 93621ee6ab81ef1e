// The shop's pictures: baked from the shipped templates, one for every gun the shop sells and
// every hat, the same bytes as the pictures the content ships (so none is missing or stale).
#include <gtest/gtest.h>

#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "apps/tools/liftshot-icons/icon_bake.h"
#include "game/character/gun_mode.h"
#include "game/ui/shop_icons.h"
#include "tests/engine/storage/temp_dir.h"
#include "tests/support/shipped_content.h"

namespace fs = std::filesystem;
using enginetest::TempDir;
using liftshot::tools::bakeIcons;

namespace {

// Bakes the shop's pictures into a temporary folder and compares them with what the content should
// give. One test bakes the shipped content and holds each written picture against the shipped file
// byte by byte, then decodes it to check size and coverage. The other bakes a tiny content folder
// made on the spot, to show how hats are found and how missing guns are reported.
std::string bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return (std::stringstream() << in.rdbuf()).str();
}

// An ofstream does not create folders, so the parents are made first.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

}  // namespace

TEST(IconBake, EveryGunOnSaleAndEveryHatHasAPictureAndTheShippedOnesAreUpToDate) {
    TempDir out;
    const auto bake = bakeIcons(testsupport::shippedContentDir(), out.path().string(), 128);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(bake.problems.empty()) << bake.problems.front();

    std::set<std::string> expected;
    // The loop ends at the first index for which PlayerGunMode gives no value, so the guns on sale
    // are a run of indices from 0.
    for (int i = 0; std::optional<GunMode> mode = PlayerGunMode(i); ++i) expected.insert(GunIconSprite(*mode));
    // Hats are counted the same way: the first number without a file ends the search, and later
    // files are not looked at.
    for (int hat = 0; fs::exists(fs::path(testsupport::shippedContentDir()) / ("Hats/hat_" + std::to_string(hat) + ".json"));
         ++hat)
        expected.insert(HatIconSprite(hat));
    EXPECT_EQ(std::set<std::string>(bake.written.begin(), bake.written.end()), expected);
    // The comparison above would still hold if guns or hats vanished from both sides, so the
    // totals are fixed here: 13 guns and 8 hats.
    EXPECT_EQ(expected.size(), 13u + 8u);

    for (const std::string& sprite : bake.written) {
        const fs::path baked = out.path() / (sprite + ".png");
        const fs::path shipped = fs::path(testsupport::shippedContentDir()) / "Sprites" / (sprite + ".png");
        EXPECT_EQ(bytes(baked), bytes(shipped)) << sprite << " is out of date: cmake --build --preset release --target icons";
        int w = 0, h = 0, c = 0;
        unsigned char* px = stbi_load(baked.string().c_str(), &w, &h, &c, 4);
        ASSERT_TRUE(px) << sprite;
        EXPECT_EQ(w, 128);
        EXPECT_EQ(h, 128);
        int opaque = 0;
        // The fourth byte of each pixel is its alpha, and above 200 counts as solid. At 128 by
        // 128, more than 819 of the 16384 pixels must be solid.
        for (int i = 0; i < w * h; ++i) opaque += px[i * 4 + 3] > 200;
        EXPECT_GT(opaque, w * h / 20) << sprite << ": the model fills the picture";
        // Byte 3 is the alpha of the first pixel, the top left corner.
        EXPECT_EQ(px[3], 0) << sprite << ": the corners stay clear for the card's frame";
        stbi_image_free(px);
    }
}

TEST(IconBake, AHatAddedToTheContentGetsItsPictureAndMissingGunsAreNamed) {
    TempDir content, out;
    write(content.path() / "Materials/Red.json", R"({"color": "#D02020"})");
    for (int hat : {0, 1})
        write(content.path() / ("Hats/hat_" + std::to_string(hat) + ".json"),
              R"({"name": "hat", "children": [{"name": "Crown", "scale": [0.4, 0.2, 0.4],
                  "components": [{"type": "MeshRenderer", "mesh": "cylinder", "material": "Materials/Red"}]}]})");
    // There is no hat_2, so the search stops before it reaches this file.
    write(content.path() / "Hats/hat_3.json", R"({"name": "after a gap: not sold"})");
    const auto bake = bakeIcons(content.path().string(), out.path().string(), 64);
    // Comparing vectors checks the order as well. The hats are written although no gun could be
    // baked, so a missing template does not stop the run.
    EXPECT_EQ(bake.written, (std::vector<std::string>{HatIconSprite(0), HatIconSprite(1)}));
    EXPECT_TRUE(fs::exists(out.path() / (HatIconSprite(1) + ".png")));
    ASSERT_EQ(bake.problems.size(), 13u) << "one line for each gun without a template";
    EXPECT_NE(bake.problems.front().find("Weapon/Pistol"), std::string::npos) << bake.problems.front();
}
