#include "game/player/player_types.h"

#include "engine/anim/anim_methods.h"
#include "engine/core/reflect.h"
#include "game/player/animation_event.h"
#include "game/player/base_follow.h"
#include "game/player/dash_fx.h"
#include "game/player/health_controller.h"
#include "game/player/joystick.h"
#include "game/player/move_controller.h"
#include "game/player/player_controller.h"

namespace game {

void registerPlayerTypes() {
    engine::ClassRegistry::add<AnimationEvent>("AnimationEvent");
    engine::ClassRegistry::add<BaseFollow>("BaseFollow");
    engine::ClassRegistry::add<BehavierController>("BehavierController");
    engine::ClassRegistry::add<DashFx>("DashFx");
    engine::ClassRegistry::add<HealthController>("HealthController");
    engine::ClassRegistry::add<Joystick>("Joystick");
    engine::ClassRegistry::add<MoveController>("MoveController");
    engine::ClassRegistry::add<PlayerController>("PlayerController");
    engine::registerAnimMethods<AnimationEvent>();
    engine::registerAnimMethods<DashFx>();
}

}  // namespace game
