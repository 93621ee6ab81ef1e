#include "game/player/camera_controller.h"

#include "game/flow/game_manager.h"
#include "game/player/player_controller.h"

void CameraController::start() {
    // The player is its own object in the scene, so a camera made apart from it follows the
    // scene's player.
    if (!Target)
        if (PlayerController* player = world().findFirst<PlayerController>()) Target = &player->transform();
    if (engine::Transform* target = Target.get()) m_Offset = transform().position() - target->position();
}

void CameraController::lateUpdate() {
    engine::Transform* target = Target.get();
    if (!target) return;
    GameManager* gm = Singleton<GameManager>::Instance();
    engine::Vec3 p = transform().position();
    if (gm && gm->gameStage == GameStage::GameCompleted) {
        p.x += (target->position().x - p.x) * 0.5f;
        transform().setPosition(p);
        return;
    }
    transform().setPosition(engine::Vec3::smoothDamp(p, target->position() + m_Offset, m_Velocity, SmoothFollow,
                                                     world().time().deltaTime));
}
