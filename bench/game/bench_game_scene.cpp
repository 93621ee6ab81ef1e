// A full reload of the scene "Game" of the shipped content over a 40 x 60 map.
#include <benchmark/benchmark.h>

#include <string>

#include "apps/common/register_types.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/storage/store.h"
#include "game/level/map_import.h"
#include "game/level/map_kinds.h"
#include "game/level/map_text.h"
#include "game/player/map_controller.h"
#include "game/ui/ui_controller.h"

using namespace engine;

namespace {

// 40 cells across, 60 deep: a walled hall with rows of blocks, knife soldiers, spike pits, the
// locked door and the elevator at the top, the player's start at the bottom.
std::string bigMapText() {
    const int width = 40, depth = 60;
    std::string text = "map mode=Normal\ngrid\n";
    text += std::string(19, ' ') + "#E#\n";
    text += std::string(19, '#') + "#L#" + std::string(18, '#') + "\n";
    for (int r = 1; r < depth - 1; ++r) {
        std::string row(width, '.');
        row.front() = row.back() = '#';
        if (r % 6 == 3)
            for (int c = 4; c < width - 4; c += 7) row[static_cast<size_t>(c)] = 'B';
        if (r % 8 == 5)
            for (int c = 6; c < width - 6; c += 9) row[static_cast<size_t>(c)] = 'k';
        if (r % 10 == 7) row[static_cast<size_t>(width / 2)] = '^';
        if (r == depth - 3) row[static_cast<size_t>(width / 2)] = '@';
        text += row + "\n";
    }
    text += std::string(width, '#') + "\nend\n";
    return text;
}

void BM_ReloadGameScene40x60(benchmark::State& state) {
    Store::instance().openInMemory();
    apps::registerAllTypes();
    World world(LIFTSHOT_CONTENT);
    registerMapImporter(world.resources());
    MapKinds kinds = MapKinds::load(std::string(LIFTSHOT_CONTENT) + "/Maps/kinds.json");
    MapImport map = importMap(parseMapText(bigMapText(), "bench.map"), kinds, "bench.map", "Stage 0");
    world.resources().put<Template>("Level/Stage 0", Template::compile(map.root, "bench.map", world.resources(), world.layers()));
    // The first load builds the map's navigation mesh and warms the template cache; the loop
    // measures what a player waits for between levels.
    world.loadScene("Game");
    world.frame(1.f / 60);
    world.frame(1.f / 60);
    const MapController* created = world.findFirst<MapController>();
    if (!created || created->listEnemies.empty() || !world.findFirst<UIController>()) {
        state.SkipWithError("the scene \"Game\" did not come up with its map, enemies and HUD");
        return;
    }
    state.counters["objects"] = static_cast<double>(world.objectCount());
    state.counters["enemies"] = static_cast<double>(created->listEnemies.size());
    for (auto _ : state) {
        world.loadScene("Game");
        world.frame(1.f / 60);  // the old scene goes and the new one is built at the end of it
        world.frame(1.f / 60);  // and starts
    }
    state.SetLabel("goal: full reload of the scene \"Game\" with a 40 x 60 map <= 20 ms (two frames: unload and build, then start)");
}
BENCHMARK(BM_ReloadGameScene40x60)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
