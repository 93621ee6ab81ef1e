#pragma once
// A scene for bosses: the enemies' scene with the pieces a boss death reaches.
#include "engine/core/template.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/enemies/enemy_types.h"
#include "game/flow/create_controller.h"
#include "game/flow/flow_types.h"
#include "game/flow/object_pooling.h"
#include "game/level/level_types.h"
#include "game/level/lock_door.h"
#include "game/ui/ui_controller.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace enemytest {

// Bosses with the factory (suitcase and money drop), the HUD's reward panel and the exit door.
class Bosses : public EnemyWorld {
protected:
    GameObject* panelReward = nullptr;
    LockDoor* door = nullptr;

    Bosses() {
        game::registerFlowTypes();
        game::registerLevelTypes();
        game::registerEnemyTypes();
        registerPhysicsTypes();
        ObjectPooling::dic_PoolingObject.clear();
        player->maxValue = player->currentsValue = 100;
        // Active, as the shipped suitcase is: the pool wakes it before the factory sets it open.
        world.resources().put<Template>(
            "Items/Vali", Template::compile({{"name", "Vali"}, {"components", {{{"type", "ValiController"}}}}}, "test",
                                            world.resources(), world.layers()));
        world.resources().put<Template>(
            "Items/Money", Template::compile({{"name", "Money"}, {"components", {{{"type", "MoneyController"}}}}}, "test",
                                             world.resources(), world.layers()));
        world.instantiate(*Template::compile(
            {{"name", "Factory"},
             {"components", {{{"type", "CreateController"}, {"vali", "Items/Vali"}, {"money", "Items/Money"}}}}},
            "test", world.resources(), world.layers()));
        GameObject* hud = world.createObject("Hud");
        panelReward = world.createObject("PanelReward", &hud->transform());
        panelReward->setActive(false);
        hud->addComponent<UIController>()->PanelReward = panelReward;
        GameObject* d = world.createObject("LockDoor");
        d->addComponent<BoxCollider>();
        door = d->addComponent<LockDoor>();
    }

    template <class B>
    B* boss(Vec3 at) {
        B* b = enemy<B>(at, "Boss");
        b->fovDistance = 20;
        b->timeDelayAttack = 0.5f;
        b->gameObject().template addComponent<NavMeshAgent>();
        return b;
    }
};

}  // namespace enemytest
