#pragma once
// The nova boss: never moves; whenever the player is within fovDistance, seen or not, it faces
// them and fires its gun (from WeaponNova) as often as the gun's fire rate allows.
#include "game/enemies/enemy_controller.h"
#include "game/flow/singleton.h"

class BossNova : public EnemyController {
public:
    using Super = EnemyController;

    void start() override;
    void update() override;
    void CheckDistanceAttack() override;
    void CharacterAttack() override;
    void CharacterDestroy() override;
};

// Marks the scene's nova boss.
class Nova : public Singleton<BossNova> {};
