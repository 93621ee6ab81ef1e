/*
 * Links the component names written in map content to the classes that implement them. The
 * registration has to run before content that names these components is built. The strings are the
 * content's side of the link, so a class can be renamed as long as its string stays the same.
 */
#include "game/level/level_types.h"

#include "engine/core/reflect.h"
#include "game/level/arrow_hide_target.h"
#include "game/level/door_anim.h"
#include "game/level/elevator_controller.h"
#include "game/level/gas_controller.h"
#include "game/level/lock_door.h"
#include "game/level/markers.h"
#include "game/level/object_enable_collider.h"
#include "game/level/obstacle_saw.h"
#include "game/level/obstacle_saw_horizontal.h"
#include "game/level/obstacle_spike_barrier.h"
#include "game/level/obstacle_spike_pit.h"
#include "game/level/rotate_with_drag.h"
#include "game/level/spikers.h"
#include "game/level/trap_warning.h"

namespace game {

void registerLevelTypes() {
    // These seven names are also the `marker` strings of mapCategories(). The map importer writes
    // them as the component type of a placed object, so a change to one has to be made in both
    // places.
    engine::ClassRegistry::add<EnemyType>("EnemyType");
    engine::ClassRegistry::add<BossType>("BossType");
    engine::ClassRegistry::add<ItemType>("ItemType");
    engine::ClassRegistry::add<ObstacleType>("ObstacleType");
    engine::ClassRegistry::add<MapbuildingType>("MapbuildingType");
    engine::ClassRegistry::add<MapCityType>("MapCityType");
    engine::ClassRegistry::add<MapLaboratoryType>("MapLaboratoryType");

    // Behaviour components from here on: the importer does not add these by itself, they come from
    // nodes and templates that name them.
    engine::ClassRegistry::add<Obstacle15_SpikeBarrier_Open>("Obstacle15_SpikeBarrier_Open");
    engine::ClassRegistry::add<Obstacle_SelfSpinner>("Obstacle_SelfSpinner");
    engine::ClassRegistry::add<Spikers>("Spikers");
    engine::ClassRegistry::add<Obstacle1_Saw>("Obstacle1_Saw");
    engine::ClassRegistry::add<Obstacle5_Saw_Horizontal_Movement>("Obstacle5_Saw_Horizontal_Movement");
    engine::ClassRegistry::add<Obstacle13_SpikePit>("Obstacle13_SpikePit");
    engine::ClassRegistry::add<ObjectEnableCollider>("ObjectEnableCollider");
    engine::ClassRegistry::add<TrapWarning>("TrapWarning");

    engine::ClassRegistry::add<DoorAnim>("DoorAnim");
    engine::ClassRegistry::add<LockDoor>("LockDoor");
    engine::ClassRegistry::add<ElevatorController>("ElevatorController");
    engine::ClassRegistry::add<GasController>("GasController");
    // Registered although it has no behaviour, because content that carries the marker still has
    // to resolve its name.
    engine::ClassRegistry::add<ArrowHideTarget>("ArrowHideTarget");
    engine::ClassRegistry::add<RotateWithDrag>("RotateWithDrag");
}

}  // namespace game
