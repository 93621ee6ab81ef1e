#pragma once
// The kinds table: what each kind of a map becomes in the map's template. It is content
// (content/Maps/kinds.json), so that the pieces can change without touching the importer:
//
//     { "cell": 2,
//       "groups": ["Ground", "Walls", "Enemies"],
//       "map":   { "options": { "mode": { "default": "Normal", "oneOf": ["Normal", "Boss"] } },
//                  "node": { "components": [ { "type": "MapController", "gameMode": "{mode}",
//                                              "transGetChildEnemy": "Enemies" } ] } },
//       "kinds": {
//         "floor": { "group": "Ground", "node": { "components": [ { "type": "BoxCollider",
//                                                                   "size": ["{width}", 0.2, "{depth}"] } ] } },
//         "wall":  { "symbol": "#", "group": "Walls", "merge": true, "offset": [0, 1.5, 0], "node": { ... } },
//         "enemy Knife": { "symbol": "k", "group": "Enemies", "template": "Enemy/Knife" },
//         "block": { "group": "Walls", "options": { "size": [1, 1, 1] }, "node": { ... "{size}" ... } },
//         "city Map_City_Block_Sofa": { "like": "block", "options": { "size": [2, 1, 1] } } } }
//
// A kind is either a copy of a template ("template") or a node written out ("node", in the
// template format, whose strings "{name}" are replaced by option values, by {width}, {depth}
// and {cell}, and by "{group Spawns}": the paths of the nodes the map puts in that group, for
// reference lists such as a spawner's points). "merge" joins neighbouring grid cells of the same character into one
// node. "offset" is added to the position of each placed node. "unique" allows one per map,
// "required" at least one; a kind "like" a limited one counts towards its limits. "like" starts from another kind and changes what it writes. Options
// have a default (number, true/false, text or [x, y, z]), or {"default", "oneOf"}. The kind
// "floor" is required: it is laid under every cell that is not a space. Kinds of the catalogue
// ("enemy Knife") get their marker component when they are written out as a node.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/resources.h"
#include "engine/math/vec.h"
#include "game/level/map_categories.h"

struct MapOptionSpec {
    enum class Type { Number, Bool, Text, Vector };
    std::string name;
    Type type = Type::Number;
    engine::Json defaultValue;
    std::vector<std::string> oneOf;
};

struct MapKind {
    std::string name;      // "wall", "enemy Knife"
    std::string nodeName;  // name of its nodes ("Wall", "Knife")
    std::string group;
    char symbol = 0;       // its grid character, 0 for none
    bool merge = false;
    bool unique = false;
    bool required = false;
    engine::Vec3 offset;
    std::string templatePath;  // a copy of this template, or
    engine::Json node;         // this node
    std::vector<MapOptionSpec> options;
    std::vector<std::string> bases;  // the kinds it is "like", nearest first; their limits count it too
    const MapCategory* category = nullptr;  // for kinds of the catalogue
    std::string categoryName;               // "Knife"

    const MapOptionSpec* option(std::string_view optionName) const;
};

struct MapKinds {
    std::string file;
    float cell = 2;
    std::vector<std::string> groups;
    engine::Json mapNode;
    std::vector<MapOptionSpec> mapOptions;
    std::vector<MapKind> kinds;

    const MapKind* find(std::string_view name) const;
    const MapKind* bySymbol(char symbol) const;
    static const MapOptionSpec* findOption(const std::vector<MapOptionSpec>& options, std::string_view name);

    // Reads a table; a fault throws engine::ContentError naming `file` and the place in it.
    static MapKinds parse(const engine::Json& table, const std::string& file);
    static MapKinds load(const std::string& file);
};

// Replaces every string "{name}" in `node` by the value of that name; names not in `values`
// are left as they are.
void substitutePlaceholders(engine::Json& node, const std::vector<std::pair<std::string, engine::Json>>& values);
