#pragma once
// Keeps the camera at its starting offset from the player with a critically damped follow. Once
// the level is won it stops following the player's rise in the elevator and only slides sideways
// over the player, halfway each frame.
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"

class CameraController : public engine::Component {
public:
    engine::Ref<engine::Transform> Target;  // the player; the scene's player when not set
    float SmoothFollow = 0.15f;              // smoothing time in seconds
    engine::Vec3 m_Offset;                   // camera position - target position at start
    engine::Vec3 m_Velocity;                 // carried by the damped follow

    static void reflect(engine::Fields<CameraController>& f) {
        f("Target", &CameraController::Target)("SmoothFollow", &CameraController::SmoothFollow);
    }

    void start() override;
    void lateUpdate() override;
};
