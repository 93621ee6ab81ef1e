/*
 * Fills the list of placed enemies from the map's hierarchy when the map is created.
 */
#include "game/flow/map_controller.h"

#include "game/enemies/enemy_controller.h"

void MapController::awake() {
    Singleton<MapController>::awake();
    tellHudGameMode();
    collectPlacedEnemies();
}

// Children without an EnemyController are skipped, and deeper descendants are not searched.
void MapController::collectPlacedEnemies() {
    const engine::Transform* placed = transGetChildEnemy.get();
    if (!placed) return;
    for (int i = 0; i < placed->childCount(); ++i)
        if (EnemyController* enemy = placed->child(i)->gameObject().getComponent<EnemyController>())
            listEnemies.push_back(enemy);
}
