// The content check over the shipped content, and over small broken folders to show that it
// catches what it is there for.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "apps/common/content_check.h"
#include "apps/common/register_types.h"
#include "engine/core/resources.h"
#include "tests/engine/core/content_fixture.h"
#include "tests/support/shipped_content.h"

namespace {

// Puts each fault on a line of its own for the failure message; an empty list gives an empty
// string.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

TEST(ContentCheck, TheShippedContentLoadsCleanly) {
    apps::registerAllTypes();
    std::vector<std::string> faults = apps::checkContent(testsupport::shippedContentDir());
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

// Numbers written by scripts are rounded: 0.32, not the binary leftover 0.32000000000000006.
TEST(ContentCheck, TheShippedContentWritesNoFloatingPointLeftovers) {
    // Matches a digit, a point and at least nine decimals: 0.32 has two and passes, while
    // 0.32000000000000006 is caught.
    const std::regex leftover(R"(\d\.\d{9,})");
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(testsupport::shippedContentDir())) {
        if (entry.path().extension() != ".json") continue;
        // Held in a named string because the match keeps iterators into it, and m.str() reads them
        // afterwards.
        std::string text = engine::Resources::readFile(entry.path().string());
        std::smatch m;
        // The search stops at a file's first leftover, so a file is listed once however many it
        // holds.
        if (std::regex_search(text, m, leftover)) found.push_back(entry.path().string() + ": " + m.str());
    }
    EXPECT_TRUE(found.empty()) << joined(found);
}

// A kinds table of the game's own components, small enough to read.
const char* kKinds = R"({
  "groups": ["Ground", "Walls", "Doors", "Enemies"],
  "map": { "options": { "mode": { "default": "Normal", "oneOf": ["Normal", "Tutorial", "Collection", "Boss"] } },
           "node": { "components": [ { "type": "MapController", "gameMode": "{mode}", "transGetChildEnemy": "Enemies" } ] } },
  "kinds": {
    "floor": { "group": "Ground", "node": { "tag": "Ground" } },
    "wall": { "symbol": "#", "group": "Walls", "merge": true, "node": { "tag": "Block" } },
    "lock": { "symbol": "L", "group": "Doors", "unique": true, "required": true, "node": {} },
    "elevator": { "symbol": "E", "group": "Doors", "unique": true, "required": true, "node": { "tag": "Elevator" } },
    "enemy Knife": { "symbol": "k", "group": "Enemies", "template": "Enemy/Knife" }
  }
})";

// The template that the "enemy Knife" kind names as Enemy/Knife, placed by the symbol k.
const char* kKnife = R"({ "name": "Knife", "tag": "Enemy", "components": [ { "type": "EnemyKnifeController" } ] })";

// The kinds table makes L and E both unique and required, so the fixed rows hold one of each.
// Tests vary only the mode and the middle row: "#.k.#" places one enemy and "#...#" none.
std::string map(const std::string& mode, const std::string& middleRow) {
    return "map mode=" + mode + "\ngrid\n #E#\n#.L.#\n" + middleRow + "\n#####\nend\n";
}

// Starts each test with a sound kinds table and enemy template, so that the faults a test counts
// come from the files it writes or overwrites itself.
class ContentCheckFixture : public enginetest::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        apps::registerAllTypes();
        write("Maps/kinds.json", kKinds);
        write("Enemy/Knife.json", kKnife);
    }
    std::vector<std::string> check() { return apps::checkContent(dir.string()); }
    std::string file(const std::string& relative) const { return (dir / relative).string(); }
};

TEST_F(ContentCheckFixture, MapsWithEnemiesOrOfCollectionModePass) {
    write("Level/Stage 0.map", map("Tutorial", "#.k.#"));
    write("Level/Stage 1.map", map("Boss", "#k..#"));
    // No k in this row: an empty enemy list is accepted in Collection mode, unlike the modes of
    // the two maps above.
    write("Level/Stage 2.map", map("Collection", "#...#"));
    std::vector<std::string> faults = check();
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST_F(ContentCheckFixture, AMapWonByClearingItsEnemiesFailsWithAnEmptyList) {
    // Each pass overwrites the same Stage 3.map, so one fault is expected per mode rather than a
    // growing list.
    for (const char* mode : {"Normal", "Tutorial", "Boss"}) {
        write("Level/Stage 3.map", map(mode, "#...#"));
        std::vector<std::string> faults = check();
        // ASSERT rather than EXPECT: it leaves the test on a wrong count, before faults[0] could
        // be read from an empty list.
        ASSERT_EQ(faults.size(), 1u) << mode << "\n" << joined(faults);
        EXPECT_EQ(faults[0], file("Level/Stage 3.map") + ": a " + mode +
                                 " map needs at least one enemy in its enemy list (transGetChildEnemy)");
    }
}

TEST_F(ContentCheckFixture, ABrokenMapIsNamedWithTheLineAndColumn) {
    // A sound map beside the broken one; the count of one below shows that it draws no fault.
    write("Level/Stage 1.map", map("Normal", "#.k.#"));
    write("Level/Stage 4.map", map("Normal", "#.k.#") + "enemy Knife 0,0\n");
    std::vector<std::string> faults = check();
    ASSERT_EQ(faults.size(), 1u) << joined(faults);
    // rfind from position 0 returns 0 only for a prefix, so the path, line and column are fixed
    // while the wording after them is free.
    EXPECT_EQ(faults[0].rfind(file("Level/Stage 4.map") + ": line 8, column 13: ", 0), 0u) << faults[0];
}

TEST_F(ContentCheckFixture, AMapWhoseEnemyTemplateIsBrokenNamesTheMapAndTheTemplate) {
    write("Level/Stage 1.map", map("Normal", "#.k.#"));
    // Replaces the fixture's sound template with one whose component type is not registered. The
    // map's own text stays correct, so its fault can only come from the template it places.
    write("Enemy/Knife.json", R"({ "name": "Knife", "components": [ { "type": "NoSuchBehaviour" } ] })");
    std::vector<std::string> faults = check();
    // The template itself, then the map that places it.
    ASSERT_EQ(faults.size(), 2u) << joined(faults);
    EXPECT_NE(faults[0].find(file("Enemy/Knife.json")), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("NoSuchBehaviour"), std::string::npos) << faults[0];
    // Only the map's path is pinned at the start of the second fault; the rest of its text is left
    // open.
    EXPECT_EQ(faults[1].rfind(file("Level/Stage 1.map") + ": ", 0), 0u) << faults[1];
}

TEST_F(ContentCheckFixture, EveryKindOfFileIsReadAndConfigurationIsLeftAlone) {
    // Each of the next four files is broken in its own way: an unexpected "colour" key, an array
    // cut short, a position of two numbers and an unknown component type.
    write("Materials/Bad.json", R"({ "colour": "#FFFFFF" })");
    write("Animator/Bad.json", "[1, 2");
    write("Traps/Bad.json", R"({ "children": [ { "name": "Blade", "position": [0, 1] } ] })");
    write("Scenes/Game.json", R"({ "objects": [ { "components": [ { "type": "NoSuchBehaviour" } ] } ] })");
    // Would fail any JSON parse, so a check that strayed into remote/ would raise the count above
    // four.
    write("remote/defaults.json", "not JSON, and not the game's to check");
    std::vector<std::string> faults = check();
    // Five files were written and four faults are due. The expected order differs from the order
    // of writing: Animator comes before Materials, and Scenes before Traps.
    ASSERT_EQ(faults.size(), 4u) << joined(faults);
    // In the order of their resource paths.
    EXPECT_NE(faults[0].find(file("Animator/Bad.json")), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find(file("Materials/Bad.json")), std::string::npos) << faults[1];
    EXPECT_NE(faults[1].find("colour"), std::string::npos) << faults[1];
    EXPECT_NE(faults[2].find(file("Scenes/Game.json")), std::string::npos) << faults[2];
    EXPECT_NE(faults[3].find(file("Traps/Bad.json")), std::string::npos) << faults[3];
}

}  // namespace
