#pragma once
// The knife soldier: chases the player on the navigation mesh, refreshing its path every
// kPathRefresh seconds, and strikes whenever it is close enough and its last blow is
// timeBetweenAttacks behind it. Out of range it keeps walking to its last destination.
#include "game/enemies/enemy_controller.h"

class EnemyKnifeController : public EnemyController {
public:
    using Super = EnemyController;
    static constexpr float kPathRefresh = 0.25f;
    // Up to this much is added to speedMovement for the agent's speed, so a crowd spreads out.
    static constexpr float kExtraSpeed = 7.5f;
    // A blow lands below this squared distance (about 1.41).
    static constexpr float kBlowRangeSquared = 2;
    static constexpr float kDestroyDelay = 1.5f;

    float speed = 0;  // the agent speed chosen at creation

    void awake() override;
    void start() override;
    void CharacterMove() override;
    void CheckDistanceAttack() override;
    void CharacterDestroy() override;
    virtual engine::Co UpdatePathFinder();
};
