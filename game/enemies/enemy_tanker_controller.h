#pragma once
// The tanker: the knife soldier's chase with a path refreshed more often, a slower crowd spread
// and a blow that reaches a little farther.
#include "game/enemies/enemy_controller.h"

class EnemyTankerController : public EnemyController {
public:
    using Super = EnemyController;
    static constexpr float kPathRefresh = 0.1f;
    static constexpr float kMinExtraSpeed = 0.25f, kMaxExtraSpeed = 2;
    // A blow lands below this squared distance (about 1.73).
    static constexpr float kBlowRangeSquared = 3;
    static constexpr float kDestroyDelay = 2;

    void awake() override;
    void start() override;
    void CharacterMove() override;
    void CheckDistanceAttack() override;
    void CharacterDestroy() override;
    virtual engine::Co UpdatePathFinder();
};
