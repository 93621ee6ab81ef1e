#pragma once
// The knife boss and the wolverine: they chase the player for timeDelayAttack seconds, then stand
// for kAttackSeconds facing them with a close blow (within about 3.16) or a far one, and chase
// again. Their touch hurts, at most once per kContactCooldown; the thrown knives come from
// animation events (ThrowKnife, CreateBullet). Hazards do not kill them.
//
// Both face the player while they attack: the wolverine's far blow throws at the player, and a
// boss turned to a fixed point of the map would throw past them.
#include "engine/core/template.h"
#include "game/enemies/enemy_controller.h"

class KnifeThrowerBoss : public EnemyController {
public:
    using Super = EnemyController;
    static constexpr float kCloseRangeSquared = 10;
    static constexpr float kAttackSeconds = 2;
    static constexpr float kContactCooldown = 0.25f;

    engine::ResourceRef<engine::Template> bullet;  // a thrown knife (BulletMagic1)
    engine::Ref<engine::Transform> attackPosition;
    bool isAttack = true;
    engine::CoroutineHandle cor_Run, cor_Attack;

    static void reflect(engine::Fields<KnifeThrowerBoss>& f) {
        f("bullet", &KnifeThrowerBoss::bullet)("attackPosition", &KnifeThrowerBoss::attackPosition);
    }

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    engine::Co CheckDistance();
    engine::Co BossRunBehavior();
    engine::Co BossAttackBehavior();
    engine::Co DelayTakeDamage();
    virtual void MelleAttack() = 0;
    virtual void RangeAttack() = 0;

protected:
    virtual const char* RunState() const = 0;
    void StopRoutines();
    // A knife at attackPosition heading for the player, turned `offset` degrees further; null
    // when there is no knife template.
    engine::GameObject* ThrowOne(float offset);
};

class BossKnife : public KnifeThrowerBoss {
public:
    using Super = KnifeThrowerBoss;
    static constexpr float kRingStep = 60;
    static constexpr int kRingSize = 6;

    void MelleAttack() override;
    void RangeAttack() override;
    void OnTargetDeath() override;
    void CharacterDestroy() override;
    // A ring of six knives, the first towards the player.
    void ThrowKnife();
    // One knife `offset` degrees off the player's direction, hurting by the boss's damage.
    void CreateBullet(float offset);

    static void animMethods(engine::AnimMethods& m) {
        m.add<&BossKnife::ThrowKnife>("ThrowKnife").add<&BossKnife::CreateBullet>("CreateBullet");
    }

protected:
    const char* RunState() const override { return "Run"; }
};

class BossWolverine : public KnifeThrowerBoss {
public:
    using Super = KnifeThrowerBoss;

    void MelleAttack() override;
    void RangeAttack() override;
    void OnTargetDeath() override;
    void CharacterDestroy() override;
    // One knife towards the player, hurting by its template's damage.
    void CreateBullet();

    static void animMethods(engine::AnimMethods& m) { m.add<&BossWolverine::CreateBullet>("CreateBullet"); }

protected:
    const char* RunState() const override { return "RunAttack"; }
};
