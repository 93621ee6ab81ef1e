#pragma once
// Keeps the camera at its starting offset from the player with a critically damped follow,
// leading him by `lookAhead` up the screen so that more of the way ahead shows below the HUD's
// top bar. Once the level is won it stops following the player's rise in the elevator and only
// slides sideways over the player, halfway each frame.
//
// The player stays in view: the first wall or block on `occluderMask` that the sight line from
// his chest to the camera meets fades to `seeThroughAlpha` over `fadeSeconds` while it stands in
// between (one at a time, drawn with a copy of its material; its collider stays), and is solid
// again as soon as it no longer does.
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
    float seeThroughAlpha = 0.3f;            // how much of a wall in the way still shows
    float fadeSeconds = 0.15f;               // game seconds to fade it to that
    engine::Vec3 m_Offset;                   // camera position - target position at start
    engine::Vec3 m_Velocity;                 // carried by the damped follow

    static void reflect(engine::Fields<CameraController>& f) {
        f("Target", &CameraController::Target)("SmoothFollow", &CameraController::SmoothFollow)(
            "lookAhead", &CameraController::lookAhead, {.min = 0, .unit = "m", .about = "how far the framing leads the player up the screen"})(
            "occluderMask", &CameraController::occluderMask, {.about = "layers of walls faded while they hide the player"})(
            "seeThroughAlpha", &CameraController::seeThroughAlpha, {.min = 0, .max = 1, .about = "the alpha a wall in the way fades to"})(
            "fadeSeconds", &CameraController::fadeSeconds, {.min = 0, .unit = "s", .about = "how long a wall in the way takes to fade"});
    }

    void start() override;
    void lateUpdate() override;

    // The wall faded now, if any; read by the tests.
    const engine::MeshRenderer* cutAway() const { return cutAway_.get(); }

private:
    void revealTarget(const engine::Transform& target);
    engine::Ref<engine::MeshRenderer> cutAway_;
    engine::MaterialRef solid_;  // the faded wall's own material, given back when it is solid again
    std::shared_ptr<engine::Material> faded_;
};
