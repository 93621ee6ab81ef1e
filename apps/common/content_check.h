#pragma once
// The check that the content a build ships with loads as the game loads it: every map of
// Level/ (text maps and JSON maps), every template, scene, material, animator controller and
// animation clip, and the kinds table. A map of a mode that is won by clearing its enemies
// (Normal, Tutorial, Boss) must also place at least one: with an empty list the player would
// start walking to a door that nothing unlocks before the first touch.
//
// Types must be registered first (apps::registerAllTypes).
#include <string>
#include <vector>

namespace apps {

// One line per fault, each naming the file, the place in it and the problem; empty when the
// content is sound. Stops at nothing: every file is checked.
std::vector<std::string> checkContent(const std::string& contentDir);

// The same check of one map file (".map", or a template's ".json"), wherever it lies; the
// pieces it uses come from `contentDir`.
std::vector<std::string> checkMapFile(const std::string& contentDir, const std::string& file);

}  // namespace apps
