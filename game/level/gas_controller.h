#pragma once
// A gas canister that bursts when shot: its explosion plays, its blast area (a hazard, tagged
// "Obstacle", hidden until then) comes out, the camera shakes, and it is gone a second later.
#include "engine/fx/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/scene/camera.h"

class GasController : public engine::Component {
public:
    static constexpr float shakeSeconds = 0.5f;
    static constexpr float shakeStrength = 0.5f;
    static constexpr int shakeVibrato = 10;
    static constexpr float shakeRandomness = 90;
    static constexpr float destroyDelay = 1;

    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::ParticleSystem> explosion;
    engine::Ref<engine::GameObject> blastArea;
    engine::Ref<engine::Collider> col;
    engine::Vec3 m_Size;

    static void reflect(engine::Fields<GasController>& f) {
        f("explosion", &GasController::explosion)("blastArea", &GasController::blastArea);
    }

    void onEnable() override;
    void onTriggerEnter(engine::Collider& other) override;
};
