#pragma once
// The charger: turns towards the player for timeRotate seconds, then dashes straight ahead up to
// dashRange, stopping short of what layerMask hits; then aims again. It hurts by touching the
// player (its collider carries the tag "Enemy"), not through code of its own.
#include "engine/tween/tween.h"
#include "game/enemies/enemy_controller.h"

class EnemyCharge : public EnemyController {
public:
    using Super = EnemyController;
    // How far the dash ends in front of what it would hit, and the shortest dash worth running.
    static constexpr float kStopBeforeHit = 2, kShortestDash = 0.3f;
    // The dash's ray starts this high above the feet.
    static constexpr float kRayHeight = 0.5f;
    // The share of the way to the player's heading turned in one frame, per second of timeRotate.
    static constexpr float kTurnPerFrame = 0.8f;
    static constexpr float kDestroyDelay = 2;

    float dashRange = 10;
    float timeRotate = 1;
    engine::LayerMaskField layerMask;
    bool isMoving = false;
    bool isMove = true;
    bool isFirstAttack = false;
    engine::Vec3 des;
    engine::Tween cor;

    static void reflect(engine::Fields<EnemyCharge>& f) {
        f("dashRange", &EnemyCharge::dashRange)("timeRotate", &EnemyCharge::timeRotate)("layerMask",
                                                                                       &EnemyCharge::layerMask);
    }

    void start() override;
    void update() override;
    // Not used by the charger's own loop; animation events may call it.
    void CharacterAttack() override;
    void OnTargetDeath() override;
    void CharacterDestroy() override;
    engine::Co SwitchToMoving();
    void CheckDistance();
    void CheckSwitchToAttack();

    static void animMethods(engine::AnimMethods& m) { m.add<&EnemyCharge::CharacterAttack>("CharacterAttack"); }

private:
    void StartDash();
};
