#pragma once
// The catalogue's categories as a map names them: "enemy Knife", "obstacle Obs_SpikePit".
// A placed object of a category is labelled with that category's marker component.
#include <span>
#include <string_view>

struct MapCategory {
    std::string_view word;         // first word of the kind in a map ("enemy")
    std::string_view marker;       // marker component ("EnemyType")
    std::string_view markerField;  // its field ("enemyTypeData")
    std::span<const char* const> names;  // the kind names of the category; names[0] is "None"
};

std::span<const MapCategory> mapCategories();
// The category whose word this is, or null.
const MapCategory* findMapCategory(std::string_view word);
