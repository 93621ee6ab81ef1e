#pragma once
// The spear boss: walks towards the player every kPathRefresh seconds, stopping short of them,
// and strikes when they are within about 6.7 and its last blow has worn off. The blow hurts
// through the spear's colliders (content), not through code here. Unlike the other close-range
// bosses a hazard kills it.
#include "engine/physics/collider.h"
#include "game/enemies/enemy_controller.h"

class BossSpear : public EnemyController {
public:
    using Super = EnemyController;
    static constexpr float kPathRefresh = 0.65f;
    static constexpr float kStrikeRangeSquared = 45;
    static constexpr float kStrikeCooldown = 2;

    engine::Ref<engine::BoxCollider> hitBoxAttack;
    float speed = 0;
    bool isAttack = true;

    static void reflect(engine::Fields<BossSpear>& f) { f("hitBoxAttack", &BossSpear::hitBoxAttack); }

    void awake() override;
    void start() override;
    void CharacterMove() override;
    void CheckDistanceAttack() override;
    void CharacterDestroy() override;
    virtual engine::Co UpdatePathFinder();
    engine::Co DelayAttack();
};
