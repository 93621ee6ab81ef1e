#pragma once
// The nova soldier: fires at each stop, waits a second, then runs to a new point of its patrol
// rectangle (two opposite corners, minPosLocal and maxPosLocal) and fires again on arrival.
#include "game/enemies/enemy_controller.h"

class EnemyNova : public EnemyController {
public:
    using Super = EnemyController;
    // After a shot it stands this long before running on.
    static constexpr float kPauseAfterShot = 1;
    // Out of sight for longer than this after its last shot, it idles.
    static constexpr float kIdleAfter = 1;
    static constexpr float kArrivedDistance = 0.1f;
    static constexpr float kDestroyDelay = 3;

    engine::Ref<engine::Transform> minPosLocal;
    engine::Ref<engine::Transform> maxPosLocal;
    engine::Vec3 minPos, maxPos;
    bool isMoving = false;
    bool isFirstAttack = true;
    engine::Vec3 des;
    float timer = 0;

    static void reflect(engine::Fields<EnemyNova>& f) {
        f("minPosLocal", &EnemyNova::minPosLocal)("maxPosLocal", &EnemyNova::maxPosLocal);
    }

    void start() override;
    void update() override;
    void CharacterIdle() override;
    void CharacterAttack() override;
    void OnTargetDeath() override;
    void CharacterDestroy() override;
    engine::Co SwitchToMoving();
    void CheckDistance();
    void CheckSwitchToAttack();
    // A new patrol point: on a drawn axis, in the outer part of the half the soldier stands in
    // (only a coordinate strictly past the middle counts as the upper half); the other axis anywhere.
    void CalculateNewDestination();
};
