#include "game/level/level_types.h"

#include "engine/core/reflect.h"
#include "game/level/markers.h"

namespace game {

void registerLevelTypes() {
    engine::ClassRegistry::add<EnemyType>("EnemyType");
    engine::ClassRegistry::add<BossType>("BossType");
    engine::ClassRegistry::add<ItemType>("ItemType");
    engine::ClassRegistry::add<ObstacleType>("ObstacleType");
    engine::ClassRegistry::add<MapbuildingType>("MapbuildingType");
    engine::ClassRegistry::add<MapCityType>("MapCityType");
    engine::ClassRegistry::add<MapLaboratoryType>("MapLaboratoryType");
}

}  // namespace game
