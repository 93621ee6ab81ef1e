#pragma once
// The text form of a map, as a designer writes it:
//
//     // Stage 3: a corridor of saws
//     map mode=Normal cell=2
//     legend k enemy Knife rotation=0,180,0
//     grid
//     #########
//     #.k..^..#
//     #...@...#
//     ####L####
//        #E#
//     end
//     enemy Shooter 1,0,9 rotation=0,180,0 maxHealth=4
//     item Vali -2,0,5
//
// The grid is seen from above, its top row farthest away (+z). A space is no floor, '.' is
// floor with nothing on it, and every other character is a kind from the legend lines or the
// kinds table; each cell that is not a space has floor under it. Lines after the grid place
// objects at exact positions (vector text, x first). Options are name=value, without blanks.
// Lines starting with "//" are comments. What the kinds become is decided by the kinds table
// (map_kinds.h), not here.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"

// Limits of the format, so that a map from anywhere loads in bounded time and memory: the
// longest shipped map is 9 x 101 cells of 2 m with under a hundred pieces.
inline constexpr float kMapCellMin = 0.25f;  // metres
inline constexpr float kMapCellMax = 20;     // metres
inline constexpr int kMapMaxSide = 200;      // rows of the grid, and cells in a row
inline constexpr int kMapMaxPieces = 1000;   // pieces placed by the grid and the object lines
// "0.25 to 20 metres", for messages.
std::string mapCellRange();

// A place in a map file, counted from 1.
struct MapPlace {
    int line = 0;
    int column = 0;
    std::string text() const;  // "line 3, column 5", or "" for the file as a whole
};

struct MapOption {
    std::string name;
    std::string value;
    MapPlace place;
    bool operator==(const MapOption& o) const { return name == o.name && value == o.value; }
};

// A placed object or a legend entry: its kind ("wall", "enemy Knife") and options.
struct MapEntry {
    std::string kind;
    std::optional<engine::Vec3> position;  // objects placed by a line; legend entries have none
    std::vector<MapOption> options;
    MapPlace place;
    MapPlace kindPlace;
    bool operator==(const MapEntry& o) const {
        return kind == o.kind && position == o.position && options == o.options;
    }
    const MapOption* option(std::string_view name) const;
};

struct MapLegendEntry {
    char symbol = 0;
    MapEntry entry;
    bool operator==(const MapLegendEntry& o) const { return symbol == o.symbol && entry == o.entry; }
};

struct MapText {
    std::vector<MapOption> settings;  // the "map" line
    MapPlace settingsPlace;
    std::vector<MapLegendEntry> legend;
    std::vector<std::string> grid;  // rows, top first, trailing blanks removed
    int gridLine = 0;               // line of the first row; 0 when there is no grid
    std::vector<MapEntry> objects;  // in the order they are written
    bool operator==(const MapText& o) const {
        return settings == o.settings && legend == o.legend && grid == o.grid && objects == o.objects;
    }
};

// Reads a map; a fault throws engine::ContentError naming `file`, the line and column, and the problem.
MapText parseMapText(std::string_view text, const std::string& file);

// Writes a map in the form parseMapText reads (comments and spacing are not kept).
std::string writeMapText(const MapText& map);
