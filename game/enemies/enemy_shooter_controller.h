#pragma once
// The shooter: stands where it was placed and fires its gun whenever the player is within
// fovDistance and in sight. Its gun comes from the WeaponShooter holder on the same object.
#include "game/enemies/enemy_controller.h"

class EnemyShooterController : public EnemyController {
public:
    using Super = EnemyController;
    static constexpr float kDestroyDelay = 2;

    void start() override;
    void update() override;
    void CheckDistanceAttack() override;
    void CharacterAttack() override;
    void CharacterDestroy() override;
};
