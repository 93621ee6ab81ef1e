/*
 * Gives the engine's class registry a string name for each player-side component, among them the
 * player, camera, joystick, guns, bullets, pets and hats. All of it happens in one function with
 * no branches and no state of its own, so a single call makes the whole set known. In every entry
 * the string repeats the C++ class name letter for letter. Five of the types also register methods
 * that animations can call, in each case after the type itself has been added.
 */
#include "game/player/player_types.h"

#include "engine/anim/anim_methods.h"
#include "engine/core/reflect.h"
#include "game/character/bullet_add_force.h"
#include "game/character/bullet_controller.h"
#include "game/character/health_controller.h"
#include "game/character/move_controller.h"
#include "game/character/weapon_player.h"
#include "game/player/anim_event.h"
#include "game/player/animation_event.h"
#include "game/player/base_follow.h"
#include "game/player/camera_controller.h"
#include "game/player/darts.h"
#include "game/player/dash_fx.h"
#include "game/player/direction_arrow.h"
#include "game/player/gun_items.h"
#include "game/player/hats_controller.h"
#include "game/player/item_take_guns.h"
#include "game/player/joystick.h"
#include "game/player/map_controller.h"
#include "game/player/pet_controller.h"
#include "game/player/pet_find_nearest.h"
#include "game/player/player_controller.h"
#include "game/player/weapon_event_anim.h"

namespace game {

// A new component that content should name needs its own line here, and a second
// registerAnimMethods line if animations call into it.
void registerPlayerTypes() {
    engine::ClassRegistry::add<AnimationEvent>("AnimationEvent");
    engine::ClassRegistry::add<BaseFollow>("BaseFollow");
    // Content refers to a type by this exact string, so correcting the spelling here would leave
    // content that uses the present one without a match.
    engine::ClassRegistry::add<BehavierController>("BehavierController");
    engine::ClassRegistry::add<CameraController>("CameraController");
    engine::ClassRegistry::add<DashFx>("DashFx");
    engine::ClassRegistry::add<DirectionArrow>("DirectionArrow");
    engine::ClassRegistry::add<HealthController>("HealthController");
    engine::ClassRegistry::add<Joystick>("Joystick");
    engine::ClassRegistry::add<MapController>("MapController");
    engine::ClassRegistry::add<MoveController>("MoveController");
    engine::ClassRegistry::add<PlayerController>("PlayerController");
    // Adding the class and registering its animation methods are separate steps: the first makes
    // the type known by name, the second makes its listed methods callable from animations.
    engine::registerAnimMethods<AnimationEvent>();
    engine::registerAnimMethods<DashFx>();
    engine::ClassRegistry::add<BulletController>("BulletController");
    engine::ClassRegistry::add<BulletAddForce>("BulletAddForce");
    engine::ClassRegistry::add<Darts>("Darts");
    engine::ClassRegistry::add<Gun>("Gun");
    engine::ClassRegistry::add<Pistols>("Pistols");
    engine::ClassRegistry::add<Aka>("Aka");
    engine::ClassRegistry::add<Aka47>("Aka47");
    engine::ClassRegistry::add<Sniper>("Sniper");
    engine::ClassRegistry::add<Gattling>("Gattling");
    engine::ClassRegistry::add<Shotgun>("Shotgun");
    engine::ClassRegistry::add<AG043>("AG043");
    engine::ClassRegistry::add<Bennelli>("Bennelli");
    engine::ClassRegistry::add<Circle>("Circle");
    engine::ClassRegistry::add<GunKnife>("GunKnife");
    engine::ClassRegistry::add<Laze>("Laze");
    engine::ClassRegistry::add<GunItems>("GunItems");
    engine::ClassRegistry::add<Poison>("Poison");
    engine::ClassRegistry::add<Rectangle>("Rectangle");
    engine::ClassRegistry::add<Shorty>("Shorty");
    engine::ClassRegistry::add<ChickLow>("ChickLow");
    engine::ClassRegistry::add<WeaponPlayer>("WeaponPlayer");
    engine::ClassRegistry::add<ItemTakeGuns>("ItemTakeGuns");
    engine::ClassRegistry::add<WeaponEventAnim>("WeaponEventAnim");
    engine::ClassRegistry::add<WeaponEventAnimPoison>("WeaponEventAnimPoison");
    engine::ClassRegistry::add<AnimEvent>("AnimEvent");
    // WeaponEventAnim and WeaponEventAnimPoison both list "Shot" and "EndShot". Registering per
    // type keeps them apart, so each pair switches the isShot of its own class.
    engine::registerAnimMethods<WeaponEventAnim>();
    engine::registerAnimMethods<WeaponEventAnimPoison>();
    engine::registerAnimMethods<AnimEvent>();
    engine::ClassRegistry::add<PetController>("PetController");
    engine::ClassRegistry::add<PetFindNearest>("PetFindNearest");
    engine::ClassRegistry::add<HatsController>("HatsController");
}

}  // namespace game
