#pragma once
// Turns a map (map_text.h) into the template of the map ("Level/Stage 3" from the file
// content/Level/Stage 3.map) with the kinds table (map_kinds.h):
//
//     Stage 3                      the table's "map" node, with the map's options
//       Ground                     one child per group of the table, in its order
//         Floor, Floor (1) ...     the floor under every cell that is not a space, joined into rectangles
//       Walls / Enemies / ...      each placed object under its kind's group, grid cells first
//                                  (top row first), then the object lines in their order
//
// Cell (column c, row r) of a grid W cells wide and H rows deep has its centre at
// x = (c + 0.5 - W / 2) * cell, z = (H - r - 0.5) * cell: the grid is centred on x and its
// bottom edge lies at z = 0. Objects placed by a line must stand over a cell of the floor.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "game/level/map_kinds.h"
#include "game/level/map_text.h"

// One placed piece as the map lays it out, for pictures of the map.
struct MapPiece {
    const MapKind* kind = nullptr;
    engine::Vec3 position;  // of its node (the kind's offset included)
    float width = 0, depth = 0;  // the cells it covers, merged; one cell for an object placed by a line
    std::optional<engine::Vec3> size;  // its "size" option, for kinds that take one
    engine::Vec3 rotation, scale{1, 1, 1};
    char symbol = 0;  // its grid character; 0 for the floor and objects placed by a line
};

struct MapImport {
    engine::Json root;
    std::vector<const MapKind*> usedKinds;  // each once, in the order first used
    float cell = 2;                         // metres across a grid cell
    std::vector<MapPiece> pieces;           // the floor, the grid's objects (top row first), the lines' objects
};

// Builds the template JSON of a map; a fault throws engine::ContentError naming `file`, the
// place in it and the problem.
MapImport importMap(const MapText& map, const MapKinds& kinds, const std::string& file, const std::string& rootName);

// Checks that the kinds a map uses can be made: their templates exist and their nodes compile
// with their default options. A fault names the kinds table and the kind.
void checkMapKinds(const std::vector<const MapKind*>& used, const MapKinds& kinds, engine::Resources& resources);

// Lets `resources` load "<path>.map" files as templates, with the kinds table at `kindsPath`
// (a resource path, ".json" added). The table is read at each import, so it follows the content folder.
void registerMapImporter(engine::Resources& resources, std::string kindsPath = "Maps/kinds");
