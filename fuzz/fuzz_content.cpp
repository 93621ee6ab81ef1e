// Templates and the kinds table of maps: the input as JSON through the template compiler (with
// the shipped content for the templates it names; the engine's, the flow's and the level's
// component types, so that the target builds without the rest of the game) and through the
// kinds table's reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "apps/common/register_engine_types.h"
#include "engine/core/content_error.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/template.h"
#include "engine/json/json.h"
#include "game/flow/flow_types.h"
#include "game/level/level_types.h"
#include "game/level/map_kinds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        engine::log::setConsole(false);
        apps::registerEngineTypes();
        game::registerFlowTypes();
        game::registerLevelTypes();
        return true;
    }();
    (void)ready;
    auto json = engine::json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!json) return 0;
    // A fresh cache each time: an input may not see what an earlier one compiled.
    engine::Resources resources(LIFTSHOT_CONTENT);
    try {
        engine::Template::compile(*json, "fuzz.json", resources, resources.layers());
    } catch (const engine::ContentError&) {
    }
    try {
        MapKinds::parse(*json, "kinds.json");
    } catch (const engine::ContentError&) {
    }
    return 0;
}
