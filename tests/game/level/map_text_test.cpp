/*
 * Checks the text form of a level map: parseMapText must read settings, legend, grid and objects
 * into a MapText, writeMapText must give text that reads back as an equal map, and bad text must
 * be refused with an exact message. The first two tests share one sample map, while the fault test
 * sends short texts through a helper that turns the thrown error into a string. Lines and columns
 * count from 1, so a change to the sample's layout shifts the places expected of it.
 */
#include <gtest/gtest.h>

#include "engine/core/content_error.h"
#include "game/level/map_text.h"

namespace {

const char* kSawCorridor = R"(// A corridor with saws
map mode=Normal cell=2

legend k enemy Knife rotation=0,180,0
legend > obstacle Obs_SpikeBarrier_Anim_Variant rotation=0,90,0

grid
  #######
  #.k.>.#
  #..@..#
###L#####
  #E#
end

enemy Shooter 1,0,9 rotation=0,180,0 maxHealth=4
item Vali -2.5,0,5.25
)";

// A text that parses yields "accepted", so a fault that goes unnoticed fails the comparison with
// its message.
std::string refusal(const std::string& text) {
    try {
        parseMapText(text, "Level/Stage 9.map");
    } catch (const engine::ContentError& e) {
        return e.what();
    }
    return "accepted";
}

}  // namespace

TEST(MapText, ReadsEverySection) {
    MapText map = parseMapText(kSawCorridor, "corridor.map");
    ASSERT_EQ(map.settings.size(), 2u);
    EXPECT_EQ(map.settings[1], (MapOption{"cell", "2", {}}));
    ASSERT_EQ(map.legend.size(), 2u);
    EXPECT_EQ(map.legend[0].symbol, 'k');
    EXPECT_EQ(map.legend[0].entry.kind, "enemy Knife");
    EXPECT_EQ(map.legend[1].entry.option("rotation")->value, "0,90,0");
    ASSERT_EQ(map.grid.size(), 5u);
    EXPECT_EQ(map.grid[0], "  #######");
    EXPECT_EQ(map.grid[4], "  #E#");
    EXPECT_EQ(map.gridLine, 8);
    ASSERT_EQ(map.objects.size(), 2u);
    EXPECT_EQ(map.objects[0].kind, "enemy Shooter");
    EXPECT_EQ(map.objects[0].position, (engine::Vec3{1, 0, 9}));
    EXPECT_EQ(map.objects[0].option("maxHealth")->value, "4");
    // "enemy Shooter " fills columns 1 to 14, the position and its space 15 to 20, and the
    // rotation with its space 21 to 37.
    EXPECT_EQ(map.objects[0].option("maxHealth")->place.text(), "line 15, column 38");
    EXPECT_EQ(map.objects[1].place.text(), "line 16, column 1");
}

TEST(MapText, WritesWhatItReads) {
    MapText first = parseMapText(kSawCorridor, "corridor.map");
    std::string written = writeMapText(first);
    MapText second = parseMapText(written, "written.map");
    EXPECT_EQ(second, first);
    // Writing again must give the same text, which also catches differences that equality passes
    // over.
    EXPECT_EQ(writeMapText(second), written);
}

TEST(MapText, FaultsNameTheFileLineAndColumn) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"map mode=Normal\nmap cell=3",
         "line 2, column 1: a second \"map\" line (the first is on line 1, column 1)"},
        {"map mode", "line 1, column 5: expected an option name=value, got \"mode\""},
        {"map mode=", "line 1, column 5: expected an option name=value, got \"mode=\""},
        {"wall 1,0,1 a=1 a=2", "line 1, column 16: option \"a\" is given twice"},
        {"enemy", "line 1, column 1: \"enemy\" needs the name of its kind after it"},
        {"  enemy Knife", "line 1, column 3: \"enemy Knife\" needs a position x,y,z after it"},
        {"item Vali 1,2", "line 1, column 11: expected a position x,y,z, got \"1,2\""},
        {"item Vali nan,0,1", "line 1, column 11: expected a position x,y,z, got \"nan,0,1\""},
        {"item Vali x=1,2,3", "line 1, column 11: expected a position x,y,z, got \"x=1,2,3\""},
        {"legend kk wall", "line 1, column 1: a legend line is \"legend <one character> <kind> [options]\""},
        {"legend k", "line 1, column 8: no kind given for 'k'"},
        {"legend . wall", "line 1, column 8: '.' is plain floor and cannot be given a kind"},
        {"legend k wall\nlegend k block", "line 2, column 8: 'k' is already in the legend (line 1, column 1)"},
        {"legend k rotation=1,2,3", "line 1, column 10: expected a kind, got \"rotation=1,2,3\""},
        {"grid\n...\nend\ngrid\nend", "line 4, column 1: a second grid (the first starts on line 2)"},
        {"grid x", "line 1, column 6: nothing may follow \"grid\" on its line"},
        {"\n\ngrid\n...\n", "line 3: the grid is not closed by a line \"end\""},
        {"grid\n.\t.\nend", "line 2, column 2: a tab in the grid (use spaces, one per cell)"},
        {"end", "line 1, column 1: \"end\" without a grid before it"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusal(c.text), std::string("Level/Stage 9.map: ") + c.message) << c.text;
}
