// A frame of a fight: the shipped player shooting the nearest of a dozen
// enemies of the map's list, with its pet shooting too.
#include <benchmark/benchmark.h>

#include "apps/common/register_types.h"
#include "bench/common/alloc_counter.h"
#include "engine/audio/audio_system.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/storage/store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/flow/audio_manager.h"
#include "game/flow/create_controller.h"
#include "game/flow/game_manager.h"
#include "game/player/joystick.h"
#include "game/player/player_controller.h"

using namespace engine;

namespace {

// Builds the stage as JSON: level ground, one wall and twelve enemies. The ground box is 1 high
// and centred at y -0.5, so its top lies at 0, where the enemies stand.
Json fightMap() {
    Json enemies = Json::array();
    // Enemies stand 1.6 apart in x and take turns in three rows at z 6, 8 and 10: the first is at
    // (-9, 6), the last at (8.6, 10). A health of 1e9 keeps them all alive, so the load does not
    // shrink during the run.
    for (int i = 0; i < 12; ++i)
        enemies.push_back({{"name", "Enemy " + std::to_string(i)}, {"tag", "Enemy"}, {"layer", 9},
                           {"position", {-9 + 1.6 * i, 0, 6 + (i % 3) * 2}},
                           {"components",
                            {{{"type", "BoxCollider"}, {"size", {1, 2, 1}}, {"center", {0, 1, 0}}},
                             {{"type", "EnemyKnifeController"}, {"maxValue", 1e9}, {"fovDistance", 1}}}}});
    // transGetChildEnemy names the Enemies child at the end of this tree, so the two must be
    // renamed together. The wall covers x 2.5 to 5.5 at z 3, between the player's start and the
    // enemy rows.
    return {{"name", "Map"},
            {"components", {{{"type", "MapController"}, {"gameMode", "Normal"}, {"transGetChildEnemy", "Enemies"}}}},
            {"children",
             {{{"name", "Ground"}, {"tag", "Ground"}, {"layer", 10}, {"position", {0, -0.5, 0}},
               {"components", {{{"type", "BoxCollider"}, {"size", {60, 1, 60}}}}}},
              {{"name", "Wall"}, {"tag", "Block"}, {"position", {4, 1.5, 3}},
               {"components", {{{"type", "BoxCollider"}, {"size", {3, 3, 1}}}}}},
              {{"name", "Enemies"}, {"children", enemies}}}}};
}

void BM_PlayerFightFrame(benchmark::State& state) {
    audio::useSilentDevice();
    // Types come before any template is compiled, since the JSON names its components by string.
    apps::registerAllTypes();
    Store::instance().openInMemory();
    World w(LIFTSHOT_CONTENT);
    // The map is only stored under this name and is not instantiated here; the game code has to
    // load it as its stage. It is therefore in place before the GameManager is created.
    w.resources().put<Template>("Level/Stage 0", Template::compile(fightMap(), "bench", w.resources(), w.layers()));
    w.createObject("GameManager")->addComponent<GameManager>();
    // Blood where bullets hit, and a silent sound player: a scene without them logs every shot.
    Json blood = {{"name", "Blood"}, {"active", false},
                  {"components", {{{"type", "Explosion"}},
                                  {{"type", "ParticleSystem"}, {"duration", 0.2}, {"loop", false}, {"rateOverTime", 0},
                                   {"burstCount", 6}, {"stopAction", "Disable"}}}}};
    w.resources().put<Template>("FX/Blood", Template::compile(blood, "bench", w.resources(), w.layers()));
    // Its blood field refers to FX/Blood, which is why that template is put into the resources
    // first.
    w.instantiate(*Template::compile({{"name", "CreateController"},
                                      {"components", {{{"type", "CreateController"}, {"blood", "FX/Blood"}}}}},
                                     "bench", w.resources(), w.layers()));
    w.createObject("Audio")->addComponent<AudioManager>();
    GameObject* canvas = w.createObject("Canvas");
    canvas->addComponent<RectTransform>();
    canvas->addComponent<Canvas>();
    GameObject* area = w.createObject("Joystick", &canvas->transform());
    area->addComponent<RectTransform>()->stretch();
    area->addComponent<Image>();
    auto* knob = w.createObject("Knob", &area->transform())->addComponent<RectTransform>();
    area->addComponent<Joystick>()->handle = knob;
    auto player = loadTemplate("Player/Player");
    auto pet = loadTemplate("Player/Pet");
    // Without the shipped content the benchmark reports an error and leaves before the timed loop,
    // instead of using an empty template.
    if (!player || !pet) {
        state.SkipWithError("no Player/Player or Player/Pet in " LIFTSHOT_CONTENT);
        return;
    }
    // The player starts at z -4 with the pet 3 behind. The nearest enemy is then number 6 at (0.6,
    // 6), about 10 away.
    PlayerController* fighter = w.instantiate(*player, Vec3{0, 0, -4}, Quat{})->getComponent<PlayerController>();
    w.instantiate(*pet, Vec3{0, 0, -7}, Quat{});

    constexpr float dt = 1.f / 60;
    w.frame(dt);  // the player listens to the stick from its start on
    // A tap starts play; the player stands, turns to the nearest enemy and shoots.
    w.input().queuePointer({0, PointerPhase::Down, {540, 500}});
    // Released at the point where it went down, with no frame in between, so it is a tap without a
    // drag and gives the stick no direction.
    w.input().queuePointer({0, PointerPhase::Up, {540, 500}});
    for (int i = 0; i < 600; ++i) w.frame(dt);  // warm: pools and lists at their working size
    // A scene that never reached the fight would still run and report a flattering time, so
    // anything but Attack ends the benchmark, with the player's state and the game's stage in the
    // message.
    if (fighter->state != State::Attack) {
        state.SkipWithError(("the player is not fighting: " + enumName(fighter->state) + " " + enumName(GameManager::Instance()->gameStage)).c_str());
        return;
    }
    // Read only after the warm-up and the check, so loading and the first filling of pools are not
    // counted.
    long long before = bench::allocations();
    long long frames = 0;
    for (auto _ : state) {
        // No input is queued from here on, so the timed frames carry on the fight that the warm-up
        // left running.
        w.frame(dt);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(frames);
    state.SetLabel("a warm fight frame: player, pet, 12 enemies (allocs_per_frame)");
}
BENCHMARK(BM_PlayerFightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
