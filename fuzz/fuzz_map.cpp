// The map text format and its import against the shipped kinds table.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/content_error.h"
#include "game/level/map_import.h"
#include "game/level/map_kinds.h"
#include "game/level/map_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const MapKinds kinds = MapKinds::load(LIFTSHOT_CONTENT "/Maps/kinds.json");
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        MapText map = parseMapText(text, "fuzz.map");
        importMap(map, kinds, "fuzz.map", "Stage fuzz");
    } catch (const engine::ContentError&) {
    }
    return 0;
}
