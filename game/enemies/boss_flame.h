#pragma once
// The flame boss, so far only as the enemy its weapon holder arms (the scene's single BossFlame):
// until its own attack is built it behaves as a plain enemy.
#include "game/enemies/enemy_controller.h"

class BossFlame : public EnemyController {
public:
    using Super = EnemyController;
};
