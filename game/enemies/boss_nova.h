#pragma once
// The nova boss, so far only as the enemy its weapon holder arms (the scene's single BossNova):
// until its own attack is built it behaves as a plain enemy.
#include "game/enemies/enemy_controller.h"

class BossNova : public EnemyController {
public:
    using Super = EnemyController;
};
