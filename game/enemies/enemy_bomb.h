#pragma once
// The bomb thrower and the doctor. Once the player comes within fovDistance they close in to
// minDistance, stand there while they see the player, and throw at them whenever their forward
// line is clear (or holds the player) and timeDelayAttack has passed since the last throw; the
// first throw needs no wait. A throw takes kThrowSeconds: the bomb leaves kReleaseAt into it.
// A thrower that has noticed the player keeps acting even out of sight.
//
// The doctor differs in what it throws (unscaled, hurting nobody on impact) and in its death.
#include "engine/core/template.h"
#include "game/enemies/bullet_bomb.h"
#include "game/enemies/enemy_controller.h"

class BombThrower : public EnemyController {
public:
    using Super = EnemyController;
    static constexpr float kReleaseAt = 0.81f, kRecoverSeconds = 0.4f;
    static constexpr float kThrowSeconds = kReleaseAt + kRecoverSeconds;
    static constexpr float kMinAttackFade = 0.1f, kMaxAttackFade = 0.25f;
    static constexpr float kRayHeight = 1;
    // The throwing line has no end: longer than any map.
    static constexpr float kRayLength = 1000;
    // The bomb flies this many times the distance to the player, per second.
    static constexpr float kSpeedPerDistance = 1.5f;

    engine::ResourceRef<engine::Template> bombObj;
    engine::Ref<engine::Transform> attackPosition;
    float minDistance = 6;
    int attackTime = 0;
    float attackTimer = 100;
    bool isMove = false;
    bool isFindPlayer = false;
    engine::Ref<BulletBomb2> obj;

    static void reflect(engine::Fields<BombThrower>& f) {
        f("bombObj", &BombThrower::bombObj)("attackPosition", &BombThrower::attackPosition)(
            "minDistance", &BombThrower::minDistance);
    }

    void start() override;
    void update() override;
    void OnTargetDeath() override;
    void AttackBehavior();
    engine::Co CheckDistance();
    engine::Co CreateBomb();
    void _CreateBomb(float offset);

protected:
    // What the kind does to a bomb it has just made and turned.
    virtual void FitBomb(engine::GameObject& bomb, BulletBomb2* component) = 0;
    // The last bomb, if it still flies, bursts now.
    void BurstLastBomb();

private:
    bool PlayerNearAndSeen() const;
    bool ForwardLineClear();
};

class EnemyBombController : public BombThrower {
public:
    using Super = BombThrower;
    static constexpr float kBombScale = 0.75f;
    static constexpr float kDestroyDelay = 3;

    void CharacterDestroy() override;

protected:
    void FitBomb(engine::GameObject& bomb, BulletBomb2* component) override;
};

class EnemyDoctorController : public BombThrower {
public:
    using Super = BombThrower;
    static constexpr float kDestroyDelay = 2;

    void CharacterDestroy() override;

protected:
    void FitBomb(engine::GameObject& bomb, BulletBomb2* component) override;
};
