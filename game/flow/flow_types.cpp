/*
 * Gives the engine the text names by which content refers to this game's layers and flow
 * components. The registered class names also feed singletonTypeName, which looks a type up in the
 * same registry before it falls back to the C++ name, so they appear in log lines too.
 */
#include "game/flow/flow_types.h"

#include "engine/core/reflect.h"
#include "game/flow/audio_manager.h"
#include "game/flow/create_controller.h"
#include "game/flow/explosion.h"
#include "game/flow/fps_display.h"
#include "game/flow/game_manager.h"
#include "game/flow/menu_controller.h"
#include "game/flow/money_controller.h"
#include "game/flow/object_pooling.h"
#include "game/flow/scale_object.h"
#include "game/flow/vali_controller.h"

namespace game {

void registerFlowTypes() {
    // The game's own layers; content writes layers and masks by these names.
    engine::Layers::nameForProject(8, "Player");
    engine::Layers::nameForProject(9, "Enemy");
    engine::Layers::nameForProject(10, "Ground");
    engine::ClassRegistry::add<AudioManager>("AudioManager");
    engine::ClassRegistry::add<CreateController>("CreateController");
    engine::ClassRegistry::add<Explosion>("Explosion");
    engine::ClassRegistry::add<FPSDisplay>("FPSDisplay");
    engine::ClassRegistry::add<GameManager>("GameManager");
    engine::ClassRegistry::add<MoneyController>("MoneyController");
    // The namespace is part of the registered name, so content has to write it in full; a bare
    // "MenuController" is not the string added here.
    engine::ClassRegistry::add<Vantor::MenuController>("Vantor::MenuController");
    engine::ClassRegistry::add<ObjectPooling>("ObjectPooling");
    engine::ClassRegistry::add<ScaleObject>("ScaleObject");
    engine::ClassRegistry::add<ValiController>("ValiController");
}

}  // namespace game
