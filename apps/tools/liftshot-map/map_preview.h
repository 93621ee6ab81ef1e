#pragma once
// A top-down picture of a map for designers and for docs/MAPS.md: the floor, walls and crates
// as they are laid (merged cells, sized props turned by their rotation), every other piece as a
// mark of its group's colour and shape with its grid character in it, trigger areas outlined,
// a title (the file's name, the mode, the size in cells) and a legend of the kinds it uses
// with their counts.
//
// Layout: the map's top row (farthest from the camera, +z) at the top of the picture, +x to the
// right; `pixelsPerMetre` pixels for each metre; the legend to the right of the map.
#include <optional>
#include <string>

#include "apps/tools/liftshot-map/canvas.h"
#include "engine/math/vec.h"
#include "game/level/map_import.h"

namespace liftshot::tools {

struct MapPreview {
    Canvas canvas{1, 1, {}};
    float pixelsPerMetre = 0;
    Point origin;  // where the map's point x = 0, z = 0 lies

    Point pixelOf(engine::Vec3 position) const {
        return {origin.x + position.x * pixelsPerMetre, origin.y - position.z * pixelsPerMetre};
    }
};

// The legend lists the kinds by `groups` (the kinds table's order).
MapPreview drawMapPreview(const MapImport& map, const std::vector<std::string>& groups, const std::string& title,
                          const Font& font, float pixelsPerMetre);

// Reads the map file with the kinds table of `contentDir` and draws it; nothing with the
// fault (file, line and column) in `why`.
std::optional<MapPreview> previewMapFile(const std::string& contentDir, const std::string& file, const Font& font,
                                         float pixelsPerMetre, std::string* why);

}  // namespace liftshot::tools
