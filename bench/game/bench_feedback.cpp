// Hits on shipped soldiers with the shipped HUD's feedback: each hit flashes its enemy, flinches
// its figure and raises a pooled damage number, every frame places the live numbers. Once the
// pool, the flashed renderers' own materials and the flinch's parts are warm, a hit should
// allocate nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "apps/common/register_types.h"
#include "bench/common/alloc_counter.h"
#include "engine/audio/audio_system.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/scene/camera.h"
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
    auto soldier = loadTemplate("Enemy/Shooter");
    if (!hud || !soldier) {
        state.SkipWithError("no UI/Hud or Enemy/Shooter in " LIFTSHOT_CONTENT);
        return;
    }
    w.instantiate(*hud);
    w.createObject("GameManager")->addComponent<GameManager>()->gameStage = GameStage::Start;
    // Far from the soldiers, so that they stand where they are and only take the hits.
    GameObject* hero = w.createObject("Hero");
    hero->transform().setPosition({0, 0, -500});
    hero->addComponent<PlayerController>();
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
    // Shipped soldiers: each hit that leaves one standing also flinches its figure.
    for (int i = 0; i < 12; ++i) {
        GameObject* o = w.instantiate(*soldier, &mapObject->transform());
        o->transform().setPosition({-6 + 1.1f * static_cast<float>(i), 0, 4 + 2.f * static_cast<float>(i % 3)});
        auto* e = o->getComponent<EnemyController>();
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
