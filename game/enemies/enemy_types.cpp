#include "game/enemies/enemy_types.h"

#include "engine/core/reflect.h"
#include "game/enemies/enemy_knife_controller.h"
#include "game/enemies/enemy_markers.h"
#include "game/enemies/pivot_health.h"

namespace game {

void registerEnemyTypes() {
    engine::ClassRegistry::add<Enemy>("Enemy");
    engine::ClassRegistry::add<EnemyKnife>("EnemyKnife");
    engine::ClassRegistry::add<EnemyKnifeController>("EnemyKnifeController");
    engine::ClassRegistry::add<PivotHealth>("PivotHealth");
}

}  // namespace game
