/*
 * Drives the waves with two counters. NextWave() sets both from the wave's size; update() spends
 * enemiesRemainingToSpawn in timed batches, while the listener on each spawned enemy calls
 * OnEnemyDeath(), which spends enemiesRemainingAlive and calls NextWave() when it reaches zero.
 */
#include "game/enemies/spawner.h"

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/enemies/enemy_knife_controller.h"
#include "game/flow/game_manager.h"

Wave engine::FieldCodec<Wave>::bind(const Json& j, BindContext& ctx) {
    if (!j.is_object()) ctx.fail(std::string("expected {\"enemyCount\", \"timeBetweenSpawns\"}, got ") + jsonTypeName(j));
    Wave w;
    // The place is rebuilt from this base for each member, since appending to the last one would
    // chain the names, and it is put back at the end for the caller.
    std::string base = ctx.place;
    for (const auto& [member, value] : j.items()) {
        ctx.place = base + "." + member;
        if (member == "enemyCount") w.enemyCount = FieldCodec<int>::bind(value, ctx);
        else if (member == "timeBetweenSpawns") w.timeBetweenSpawns = FieldCodec<float>::bind(value, ctx);
        else ctx.fail("unknown member (one of: enemyCount, timeBetweenSpawns)");
    }
    ctx.place = base;
    return w;
}

void Spawner::reflect(engine::Fields<Spawner>& f) {
    f("enemyKife", &Spawner::enemyKife)("listPosSpawnEnemy", &Spawner::listPosSpawnEnemy)("waves", &Spawner::waves);
}

void Spawner::start() {
    if (!enemyKife.get()) engine::log::error("Spawner on " + gameObject().name + ": no template in enemyKife");
    NextWave();
}

void Spawner::NextWave() {
    // Raised before the bounds test, so wave 1 reads waves[0]; with 3 waves the fourth call
    // returns with both counters untouched.
    ++currentWaveNumber;
    engine::log::info("Wave: " + std::to_string(currentWaveNumber));
    if (currentWaveNumber - 1 >= static_cast<int>(waves.size())) return;
    currentWave = waves[static_cast<size_t>(currentWaveNumber - 1)];
    enemiesRemainingToSpawn = currentWave.enemyCount;
    enemiesRemainingAlive = currentWave.enemyCount;
}

void Spawner::update() {
    // NextWave() does not reset nextSpawnTime, so a new wave still waits out the delay set by the
    // last batch.
    if (enemiesRemainingToSpawn <= 0 || world().time().time <= nextSpawnTime) return;
    if (GameManager* gm = GameManager::Instance();
        gm && (gm->gameStage == GameStage::GameCompleted || gm->gameStage == GameStage::GameOver))
        return;
    SpawnBatch();
}

void Spawner::SpawnBatch() {
    const engine::Template* enemy = enemyKife.get();
    if (!enemy) return;
    for (const engine::Ref<engine::Transform>& point : listPosSpawnEnemy) {
        engine::Transform* at = point.get();
        if (!at) continue;  // a spawn point removed from the map
        // Counted per spawn point, without looking at what is left: 5 enemies on 3 points go from
        // 5 to 2 to -1 in two batches.
        --enemiesRemainingToSpawn;
        nextSpawnTime = static_cast<float>(world().time().time) + currentWave.timeBetweenSpawns;
        engine::GameObject* made = world().instantiate(*enemy, at->position(), engine::Quat::identity());
        auto* knife = made->getComponent<EnemyKnifeController>();
        if (!knife) {
            engine::log::error("Spawner on " + gameObject().name + ": enemyKife has no EnemyKnifeController");
            continue;
        }
        // Every hit at 0 hit points notifies again; one enemy is one death.
        knife->AddDeadListener(*this, [this, counted = std::make_shared<bool>(false)] {
            // Copies of this listener share the flag through the pointer, so a call through one
            // silences them all.
            if (*counted) return;
            *counted = true;
            OnEnemyDeath();
        });
    }
}

void Spawner::OnEnemyDeath() {
    // The test is for exactly zero, so deaths after the last wave only push the count below it.
    if (--enemiesRemainingAlive == 0) NextWave();
}
