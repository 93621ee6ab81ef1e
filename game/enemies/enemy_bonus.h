#pragma once
// The bonus runner: stands until play starts, then runs at the player and vanishes on reaching
// them (no explosion, no money); shot down, it explodes where it stands.
//
// Its chase steps every kStepSeconds but counts down only one frame's time per step, so the
// destination is refreshed about every kStepSeconds * (kStepSeconds / frame time).
#include "engine/core/template.h"
#include "game/enemies/enemy_controller.h"

class EnemyBonusController : public EnemyController {
public:
    using Super = EnemyController;
    static constexpr float kMaxExtraSpeed = 2.5f;
    static constexpr float kStepSeconds = 0.1f;
    static constexpr float kReachDistance = 2.5f;
    static constexpr float kExplosionHeight = 0.2f, kExplosionScale = 2;
    static constexpr int kExplosionSound = 13;

    engine::Vec3 movement;
    float timeLeft = 0;
    engine::ResourceRef<engine::Template> bombExplotion;
    bool isStartGame = true;

    static void reflect(engine::Fields<EnemyBonusController>& f) {
        f("bombExplotion", &EnemyBonusController::bombExplotion);
    }

    void awake() override;
    void start() override;
    void update() override;
    void CharacterDestroy() override;
    engine::Co MoveRandom();
};
