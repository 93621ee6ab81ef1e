#pragma once
// Keeps the camera at its starting offset from the player with a critically damped follow,
// leading him by `lookAhead` up the screen so that more of the way ahead shows below the HUD's
// top bar. Once the level is won it stops following the player's rise in the elevator and only
// slides sideways over the player, halfway each frame.
//
// The player stays in view: the first wall or block on `occluderMask` that the sight line from
// his chest to the camera meets is not drawn while it stands in between (one at a time; its
// collider stays).
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "engine/scene/mesh_renderer.h"

class CameraController : public engine::Component {
public:
    engine::Ref<engine::Transform> Target;  // the player; the scene's player when not set
    float SmoothFollow = 0.15f;              // smoothing time in seconds
    float lookAhead = 0;                     // world units the framing leads the player along +z
    engine::LayerMaskField occluderMask;     // what may hide the player from the camera
    engine::Vec3 m_Offset;                   // camera position - target position at start
    engine::Vec3 m_Velocity;                 // carried by the damped follow

    static void reflect(engine::Fields<CameraController>& f) {
        f("Target", &CameraController::Target)("SmoothFollow", &CameraController::SmoothFollow)(
            "lookAhead", &CameraController::lookAhead, {.min = 0, .unit = "m", .about = "how far the framing leads the player up the screen"})(
            "occluderMask", &CameraController::occluderMask, {.about = "layers of walls not drawn while they hide the player"});
    }

    void start() override;
    void lateUpdate() override;

    // The wall not drawn now, if any; read by the tests.
    const engine::MeshRenderer* cutAway() const { return cutAway_.get(); }

private:
    void revealTarget(const engine::Transform& target);
    engine::Ref<engine::MeshRenderer> cutAway_;
};
