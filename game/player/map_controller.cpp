#include "game/player/map_controller.h"

#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/character_controller.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/base_hud.h"
#include "game/player/camera_controller.h"
#include "game/player/player_controller.h"

namespace {

// The first object of that name below `t`, depth first.
engine::Transform* findDescendant(engine::Transform& t, std::string_view name) {
    for (engine::Transform* child : t.children()) {
        if (child->gameObject().name == name) return child;
        if (engine::Transform* found = findDescendant(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void MapController::awake() {
    Singleton<MapController>::awake();
    tellHudGameMode();
    collectPlacedEnemies();
    placePlayer();
}

void MapController::tellHudGameMode() {
    switch (gameMode) {
        case GameMode::Normal:
        case GameMode::Tutorial:
        case GameMode::Collection:
        case GameMode::Boss:
            if (BaseHud* hud = Singleton<BaseHud>::Instance()) hud->UpdateUIGameMode(gameMode);
            break;
    }
}

void MapController::collectPlacedEnemies() {
    engine::Transform* container = transGetChildEnemy.get();
    if (!container) return;
    for (engine::Transform* child : container->children())
        if (EnemyController* enemy = child->gameObject().getComponent<EnemyController>()) listEnemies.emplace_back(enemy);
}

void MapController::placePlayer() {
    engine::Transform* start = findDescendant(transform(), playerStartName);
    PlayerController* player = start ? world().findFirst<PlayerController>() : nullptr;
    if (!player) return;
    engine::Transform& body = player->transform();
    // The camera comes along, so that the offset it takes from the player at its start is the
    // one the scene was framed with.
    const engine::Vec3 shift = start->position() - body.position();
    if (CameraController* camera = world().findFirst<CameraController>())
        camera->transform().setPosition(camera->transform().position() + shift);
    body.setPosition(start->position());
    body.setRotation(start->rotation());
    // Off and on again, so the capsule's first step starts here instead of sweeping from where
    // the player stood in the scene through whatever lies between.
    if (auto* capsule = player->getComponent<engine::CharacterController>(); capsule && capsule->enabled()) {
        capsule->setEnabled(false);
        capsule->setEnabled(true);
    }
    if (engine::NavMeshAgent* agent = player->getComponent<engine::NavMeshAgent>(); agent && agent->enabled())
        agent->warp(start->position());
}
