#pragma once
// Brings knife soldiers into the map in waves. Each batch puts one enemy on every spawn point at
// once, so a wave whose size is not a multiple of the spawn points overshoots by the remainder;
// the next wave starts after as many deaths as the wave's size, whichever enemies die. The
// spawned enemies stay out of the map's enemy list: they never hold back the cleared level.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"

struct Wave {
    int enemyCount = 0;
    float timeBetweenSpawns = 0;  // seconds between batches
};

// In content: {"enemyCount": 5, "timeBetweenSpawns": 2}.
template <>
struct engine::FieldCodec<Wave> {
    using Bound = Wave;
    static Wave bind(const Json& j, BindContext& ctx);
    static const Wave& resolve(const Bound& b, const InstanceContext&) { return b; }
    static std::string written() { return "{enemyCount, timeBetweenSpawns}"; }
};

class Spawner : public engine::Component {
public:
    engine::ResourceRef<engine::Template> enemyKife;  // an EnemyKnifeController
    std::vector<engine::Ref<engine::Transform>> listPosSpawnEnemy;
    std::vector<Wave> waves;
    Wave currentWave;
    int currentWaveNumber = 0;        // 1-based; 0 before the first wave
    int enemiesRemainingToSpawn = 0;  // below 0 after an overshooting batch
    int enemiesRemainingAlive = 0;
    float nextSpawnTime = 0;  // game time of the next batch

    static void reflect(engine::Fields<Spawner>& f);

    void start() override;
    void update() override;
    void NextWave();
    void OnEnemyDeath();

private:
    void SpawnBatch();
};
