// Hits on enemies with the shipped HUD's feedback: each hit flashes its enemy and raises a pooled
// damage number, every frame places the live numbers. Once the pool and the flashed renderers'
// own materials are warm, a hit should allocate nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "apps/common/register_types.h"
#include "bench/common/alloc_counter.h"
#include "engine/audio/audio_system.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/scene/camera.h"
#include "engine/scene/mesh_renderer.h"
#include "engine/storage/store.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/audio_manager.h"
#include "game/flow/game_manager.h"
#include "game/player/map_controller.h"
#include "game/player/player_controller.h"
#include "game/ui/ui_controller.h"

using namespace engine;

namespace {

void BM_HitFeedback(benchmark::State& state) {
    audio::useSilentDevice();
    apps::registerAllTypes();
    Store::instance().openInMemory();
    UIController::isFirstLoadingFake = false;
    World w(LIFTSHOT_CONTENT);
    auto hud = loadTemplate("UI/Hud");
    if (!hud) {
        state.SkipWithError("no UI/Hud in " LIFTSHOT_CONTENT);
        return;
    }
    w.instantiate(*hud);
    w.createObject("GameManager")->addComponent<GameManager>()->gameStage = GameStage::Start;
    w.createObject("Hero")->addComponent<PlayerController>();
    // A silent sound player: a scene without one logs every hit's sound.
    w.createObject("Audio")->addComponent<AudioManager>();
    GameObject* eye = w.createObject("Camera");
    eye->addComponent<Camera>();
    eye->transform().setPosition({0, 19, -11});
    eye->transform().lookAt({0, 0, 4});
    GameObject* mapObject = w.createObject("Map");
    mapObject->setActive(false);
    auto* map = mapObject->addComponent<MapController>();
    std::vector<EnemyController*> enemies;
    for (int i = 0; i < 12; ++i) {
        GameObject* o = w.createObject("Enemy " + std::to_string(i));
        o->transform().setPosition({-6 + 1.1f * static_cast<float>(i), 0, 4 + 2.f * static_cast<float>(i % 3)});
        for (int part = 0; part < 4; ++part)
            w.createObject("Part", &o->transform())->addComponent<MeshRenderer>();
        auto* e = o->addComponent<EnemyController>();
        map->listEnemies.emplace_back(e);
        enemies.push_back(e);
    }
    mapObject->setActive(true);
    constexpr float dt = 1.f / 60;
    w.frame(dt);
    for (EnemyController* e : enemies) e->maxValue = e->currentsValue = 1e9f;
    // Warm: every enemy flashed once (its parts' own materials made), every number slot used.
    for (int i = 0; i < 120; ++i) {
        enemies[static_cast<size_t>(i) % enemies.size()]->TakeDamage(1.2f);
        w.frame(dt);
    }
    long long before = bench::allocations();
    long long hits = 0;
    for (auto _ : state) {
        enemies[static_cast<size_t>(hits) % enemies.size()]->TakeDamage(hits % 2 ? 1.f : 1.2f);
        w.frame(dt);
        ++hits;
    }
    state.counters["allocs_per_hit"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(hits);
    state.SetLabel("goal: 0 allocations per hit once warm (a hit and its frame, shipped HUD, 12 enemies)");
}
BENCHMARK(BM_HitFeedback)->Unit(benchmark::kMicrosecond);

}  // namespace
