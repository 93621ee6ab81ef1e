/*
 * Follows a target with a damped camera and fades the wall that hides it. start() fixes the
 * offset, and lateUpdate() moves the camera before revealTarget() casts the sight line, so the
 * line ends at this frame's camera position.
 */
#include "game/player/camera_controller.h"

#include <algorithm>
#include <memory>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/flow/game_manager.h"
#include "game/player/player_controller.h"

namespace {
constexpr float kChestHeight = 1.2f;  // where the sight line to the player starts
}

void CameraController::start() {
    // The player is its own object in the scene, so a camera made apart from it follows the
    // scene's player.
    if (!Target)
        if (PlayerController* player = world().findFirst<PlayerController>()) Target = &player->transform();
    engine::Transform* target = Target.get();
    if (!target) return;
    // Measured before the lead is added, because lateUpdate() adds lookAhead itself; taken
    // afterwards, the lead would count twice.
    m_Offset = transform().position() - target->position();
    // The lead is there from the first frame, not slid into.
    transform().setPosition(transform().position() + engine::Vec3{0, 0, lookAhead});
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
    transform().setPosition(engine::Vec3::smoothDamp(p, target->position() + m_Offset + engine::Vec3{0, 0, lookAhead},
                                                     m_Velocity, SmoothFollow, world().time().deltaTime));
    revealTarget(*target);
}

void CameraController::revealTarget(const engine::Transform& target) {
    engine::MeshRenderer* wall = nullptr;
    if (occluderMask.bits != 0) {
        const engine::Vec3 from = target.position() + engine::Vec3{0, kChestHeight, 0};
        const engine::Vec3 toCamera = transform().position() - from;
        const float distance = toCamera.length();
        engine::RaycastHit hit;
        // The distance test comes first so that toCamera is not divided by zero.
        if (distance > 0 && world().system<engine::Physics>().raycast(from, toCamera / distance, distance, occluderMask.bits,
                                                                       &hit, engine::QueryTriggers::Ignore) &&
            hit.collider)
            wall = hit.collider->getComponent<engine::MeshRenderer>();
    }
    if (wall != cutAway_.get()) {
        // The previous wall gets its own material back before solid_ is overwritten, or that
        // material would be lost.
        if (engine::MeshRenderer* solid = cutAway_.get()) solid->sharedMaterial = solid_;
        cutAway_ = wall;
        if (!wall) return;
        solid_ = wall->sharedMaterial;
        // Fading a copy leaves other renderers that share the solid material unchanged.
        faded_ = solid_ ? std::make_shared<engine::Material>(*solid_) : std::make_shared<engine::Material>();
        wall->sharedMaterial = faded_;
    }
    if (!wall) return;
    // Taking the smaller alpha keeps a wall that is already fainter than seeThroughAlpha from
    // becoming more opaque.
    const float solidAlpha = solid_ ? solid_->color.a : 1, least = std::min(solidAlpha, seeThroughAlpha);
    // From alpha 1 to 0.3 over 0.15 s, a 0.05 s frame takes off 0.7 * 0.05 / 0.15, about 0.233, so
    // the fade needs three such frames.
    const float step = fadeSeconds > 0 ? (solidAlpha - least) * world().time().deltaTime / fadeSeconds : 1;
    faded_->color.a = std::max(least, faded_->color.a - step);
}
