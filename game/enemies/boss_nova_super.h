#pragma once
// The super nova boss, so far only as the enemy its weapon holder arms (the scene's single BossNovaSuper):
// until its own attack is built it behaves as a plain enemy.
#include "game/enemies/enemy_controller.h"

class BossNovaSuper : public EnemyController {
public:
    using Super = EnemyController;
};
