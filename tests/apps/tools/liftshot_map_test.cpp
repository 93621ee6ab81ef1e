// liftshot-map check and preview on the shipped maps and on small faulty ones.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <filesystem>
#include <sstream>

#include "apps/tools/liftshot-map/map_preview.h"
#include "apps/tools/liftshot-map/map_tool.h"
#include "tests/engine/storage/temp_dir.h"
#include "tests/support/shipped_content.h"

namespace {

using enginetest::TempDir;
using liftshot::tools::runMapTool;

// Runs the map tool inside the test process, with string streams in place of its output, and
// checks its exit code and text. The shipped maps and one small sound map must pass; two tables
// then drive the failures, one by changing a line of the sound map and one by giving wrong
// arguments. The preview test reads back the written PNG and uses a second drawing, made in
// memory, to learn which pixel belongs to which place on the map. Exit code 0 means success, 1 a
// fault in the map or its files, and 2 wrong arguments.
struct Result {
    int code;
    std::string out, err;
};

Result mapTool(std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = runMapTool(args, "liftshot-map", out, err);
    return {code, out.str(), err.str()};
}

std::string shippedMap(int n) { return testsupport::shippedContentDir() + "/Level/Stage " + std::to_string(n) + ".map"; }

// A small sound map: knife, crate, start, exit. Each faulty case changes one line of it.
const std::string kSoundMap =
    "map mode=Normal\n"    // line 1
    "grid\n"               // 2
    "  ###\n"              // 3
    "  #E#\n"              // 4
    "###L###\n"            // 5
    "#..k..#\n"            // 6
    "#.B...#\n"            // 7
    "#..@..#\n"            // 8
    "#.....#\n"            // 9
    "#######\n"            // 10
    "end\n"                // 11
    "item ItemPlusHealth 2,0,4\n";  // 12

// Each test gets its own temporary folder through the fixture, so the maps they write under the
// same default name do not meet.
class MapFiles : public ::testing::Test {
protected:
    TempDir dir;
    std::string write(const std::string& text, const std::string& name = "Stage 99.map") {
        std::string file = dir.file(name);
        enginetest::writeFile(file, text);
        return file;
    }
    // The check runs against the shipped content, so even a map in the temporary folder is judged
    // by the real kinds and rules.
    Result check(const std::string& file) {
        return mapTool({"check", file, "--content", testsupport::shippedContentDir()});
    }
};

TEST_F(MapFiles, EveryShippedMapPassesTheCheck) {
    for (int n = 0; n <= 10; ++n) {
        Result r = check(shippedMap(n));
        EXPECT_EQ(r.code, 0) << r.out << r.err;
        // The output is compared whole, so a warning printed beside the "ok" line would fail the
        // test too.
        EXPECT_EQ(r.out, shippedMap(n) + ": ok\n");
    }
    EXPECT_EQ(check(write(kSoundMap)).code, 0);
}

struct BadMap {
    const char* name;
    const char* from;  // a line of the sound map
    const char* to;    // what it becomes
    std::string fault;  // after "FILE: "
};
// GoogleTest finds this by name and uses it to print a parameter; without it a failure would show
// the struct as raw bytes.
void PrintTo(const BadMap& c, std::ostream* os) { *os << c.name; }

const BadMap kBadMaps[] = {
    {"UnknownGridCharacter", "#.B...#", "#.B..?#", "line 7, column 6: '?' is neither in the legend nor a symbol"},
    {"UnknownMode", "map mode=Normal", "map mode=Hard", "line 1, column 5: option mode: \"Hard\" is not one of"},
    {"UnknownKind", "item ItemPlusHealth 2,0,4", "item Medkit 2,0,4", "line 12, column 1: unknown kind \"item Medkit\""},
    {"BadRotation", "item ItemPlusHealth 2,0,4", "item ItemPlusHealth 2,0,4 rotation=0,180",
     "line 12, column 27: option rotation: expected x,y,z, got \"0,180\""},
    {"ObjectOffTheFloor", "item ItemPlusHealth 2,0,4", "item ItemPlusHealth 40,0,4", "line 12, column 1: \"item ItemPlusHealth\" at"},
    {"SecondStart", "#.....#", "#...@.#", "line 9, column 5: a second \"player\""},
    {"NoElevator", "  #E#", "  ###", "the map has no \"elevator\" (every map needs one)"},
    // Made as the game makes it: the map parses, but nothing would unlock its door.
    {"NoEnemy", "#..k..#", "#.....#", "a Normal map needs at least one enemy in its enemy list"},
};

// Joins the temporary folder and helpers of MapFiles with the table parameter, which a plain
// TestWithParam class would not give.
class MapCheckFaults : public MapFiles, public ::testing::WithParamInterface<BadMap> {};

TEST_P(MapCheckFaults, AreReportedWithTheFileTheLineAndColumnAndTheProblem) {
    std::string text = kSoundMap;
    size_t at = text.find(GetParam().from);
    // Guards the table itself: if the sound map changes and a case no longer matches a line, the
    // test stops here instead of checking an unchanged map.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(GetParam().from).size(), GetParam().to);
    std::string file = write(text);
    Result r = check(file);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find(file + ": " + GetParam().fault), std::string::npos) << r.out;
    // One newline means one report: a single changed line must not set off further faults.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;

    // The preview reads the map the same way and stops at the same fault (but draws an enemy-less map).
    Result preview = mapTool({"preview", file, "--out", dir.file("p.png"), "--content", testsupport::shippedContentDir()});
    // Without the knife the map still parses, and only the check's rule about enemies refuses it,
    // so no failure is expected of the preview here.
    if (std::string(GetParam().name) != "NoEnemy") {
        EXPECT_EQ(preview.code, 1);
        EXPECT_NE(preview.err.find(file + ": " + GetParam().fault), std::string::npos) << preview.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MapCheckFaults, ::testing::ValuesIn(kBadMaps),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadArguments {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};
void PrintTo(const BadArguments& c, std::ostream* os) { *os << c.name; }

// The files named here are never created. Exit code 2, where a missing file gives 1, shows that
// the arguments are judged before a map is read. A scale of 0 is a number, yet it is refused with
// the same message as a word.
const BadArguments kBadArguments[] = {
    {"Nothing", {}, "usage: liftshot-map check FILE"},
    {"UnknownCommand", {"draw", "a.map"}, "unknown command \"draw\""},
    {"CheckWithoutFile", {"check"}, "check needs a map FILE"},
    {"TwoFiles", {"check", "a.map", "b.map"}, "one map file at a time (\"b.map\" is a second)"},
    {"UnknownOption", {"check", "a.map", "--out", "x.png"}, "unknown option --out"},
    {"PreviewWithoutOut", {"preview", "a.map"}, "preview needs --out PNG"},
    {"OutWithoutValue", {"preview", "a.map", "--out"}, "--out needs a value"},
    {"ScaleNotANumber", {"preview", "a.map", "--out", "x.png", "--scale", "big"}, "--scale \"big\" is not a number"},
    {"ScaleZero", {"preview", "a.map", "--out", "x.png", "--scale", "0"}, "--scale \"0\" is not a number"},
};

class MapToolArguments : public ::testing::TestWithParam<BadArguments> {};

TEST_P(MapToolArguments, AreRefusedWithTheUsage) {
    Result r = mapTool(GetParam().args);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("usage: "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Table, MapToolArguments, ::testing::ValuesIn(kBadArguments),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapFiles, AMissingFileIsAFaultThatNamesIt) {
    Result r = check(dir.file("Stage 98.map"));
    EXPECT_EQ(r.code, 1);
    // A fault found by check goes to the normal output, while preview reports its faults on the
    // error output.
    EXPECT_NE(r.out.find(dir.file("Stage 98.map")), std::string::npos) << r.out;
}

// The colour of a pixel of a written PNG.
struct Png {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // Asks for four channels whatever the file holds, so the index arithmetic in at() holds. If
    // the file cannot be decoded, data is null and rgba stays empty, which the caller checks
    // before it reads pixels.
    explicit Png(const std::string& file) {
        int channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
        if (data) rgba.assign(data, data + static_cast<size_t>(width) * height * 4);
        stbi_image_free(data);
    }
    // Drops the fraction of the point and finds the pixel row by row, four bytes each: in a
    // picture 100 wide, (3, 2) starts at byte (2 * 100 + 3) * 4 = 812. The point has to lie inside
    // the picture.
    liftshot::tools::Rgba at(liftshot::tools::Point p) const {
        size_t i = (static_cast<size_t>(p.y) * width + static_cast<size_t>(p.x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

// Wide colour limits instead of exact values let the palette shift a little without breaking the
// test.
bool reddish(liftshot::tools::Rgba c) { return c.r > 150 && c.g < 80 && c.b < 80; }
bool dark(liftshot::tools::Rgba c) { return c.r < 100 && c.g < 100 && c.b < 100; }

TEST_F(MapFiles, APreviewDrawsThePiecesWhereTheMapPutsThemWithALegend) {
    std::string file = write(kSoundMap), png = dir.file("preview.png");
    Result r = mapTool({"preview", file, "--out", png, "--content", testsupport::shippedContentDir(), "--scale", "20"});
    ASSERT_EQ(r.code, 0) << r.err;
    Png picture(png);
    ASSERT_FALSE(picture.rgba.empty()) << "a PNG was written";

    // The same drawing in memory says where the map's points are.
    liftshot::tools::Font font;
    ASSERT_TRUE(font.load(liftshot::tools::Font::defaultFile(), nullptr));
    std::string why;
    // The scale has to be the 20 given to the tool above, or the points worked out here would not
    // fit the written picture.
    auto preview = liftshot::tools::previewMapFile(testsupport::shippedContentDir(), file, font, 20, &why);
    ASSERT_TRUE(preview) << why;
    EXPECT_EQ(preview->canvas.width(), picture.width);
    EXPECT_EQ(preview->canvas.height(), picture.height);
    // 7 cells of 2 m across, 8 rows deep: cell (c, r) has its centre at x = (c - 3) * 2, z = (7.5 - r) * 2.
    auto cell = [&](int c, int r, float dx = 0) {
        // Rows count from the top line of the grid. The knife is at cell (3, 3), so x = 0 and z =
        // 9; the left wall at (0, 5) is x = -6 and z = 5. dx is added after the conversion and is
        // therefore in pixels, to step aside from a letter.
        liftshot::tools::Point p = preview->pixelOf({(c - 3) * 2.f, 0, (7.5f - r) * 2.f});
        return liftshot::tools::Point{p.x + dx, p.y};
    };
    EXPECT_TRUE(dark(picture.at(cell(0, 5)))) << "the wall of the left side";
    EXPECT_TRUE(reddish(picture.at(cell(3, 3, -12)))) << "the knife's mark (beside its letter)";
    auto floor = picture.at(cell(4, 3));
    EXPECT_FALSE(reddish(floor) || dark(floor)) << "floor beside the knife";
    auto crate = picture.at(cell(2, 4));
    EXPECT_GT(crate.r, crate.b + 40) << "the crate's brown";
    auto start = picture.at(cell(3, 5, -14));
    EXPECT_GT(start.b, start.r + 100) << "the start's blue";
    // The legend, right of the map: ink in it.
    int ink = 0;
    // Counting starts 40 pixels right of the centre of the last column, to keep the map's own dark
    // walls out of the sum.
    for (int y = 0; y < picture.height; ++y)
        for (int x = static_cast<int>(cell(6, 0).x) + 40; x < picture.width; ++x) ink += dark(picture.at({float(x), float(y)}));
    EXPECT_GT(ink, 200);
}

// The map itself is sound and only the parent folder of the PNG is absent, so writing is the one
// step that can fail.
TEST_F(MapFiles, APreviewThatCannotBeWrittenIsAFault) {
    Result r = mapTool({"preview", shippedMap(1), "--out", dir.file("no/such/folder.png"), "--content",
                        testsupport::shippedContentDir()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
}

}  // namespace
