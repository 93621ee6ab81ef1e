#pragma once
// The grabber: once the player comes within fovDistance it chases them for timeDelayAttack
// seconds, stops and winds up for a frame and kWindUp with its collider off (it cannot be hit
// then), and lunges at where the player stood, over kLungeSeconds, while it already chases
// again. Its touch hurts the player at most once per kContactCooldown. Hazards do not kill it.
#include "game/enemies/enemy_controller.h"

class EnemyGrabController : public EnemyController {
public:
    using Super = EnemyController;
    static constexpr float kMinExtraSpeed = 3, kMaxExtraSpeed = 5;
    static constexpr float kWindUp = 1, kLungeSeconds = 1;
    static constexpr float kContactCooldown = 0.75f;
    // Farther than this the wind-up is the "Skill" leap, nearer the plain grab.
    static constexpr float kLeapDistance = 2;
    static constexpr float kDestroyDelay = 1.35f;
    static constexpr int kContactSound = 9;

    bool isTakeDamage = false;

    void awake() override;
    void start() override;
    void CharacterMove() override;
    void CheckDistanceAttack() override;
    void OnTargetDeath() override;
    void CharacterDestroy() override;
    void onTriggerEnter(engine::Collider& other) override;

    engine::Co OnlyOneTakeDamage();
    engine::Co CheckDistance();
    engine::Co ChaseBehavior();
    engine::Co AttackBehavior();

private:
    void SetOwnCollider(bool on);
};
