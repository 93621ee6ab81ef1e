#pragma once
// The golem: chases the player for timeDelayAttack seconds, then stops and lunges at them, at
// once when they stand within reach (one of three blows) or after a second's wind-up ("Skill")
// when farther; then chases again. Its touch hurts, at most once per kContactCooldown. Hazards do
// not kill it.
#include "engine/fx/particle_system.h"
#include "engine/tween/tween.h"
#include "game/enemies/enemy_controller.h"

class BossGolem : public EnemyController {
public:
    using Super = EnemyController;
    static constexpr float kMinExtraSpeed = 3, kMaxExtraSpeed = 5;
    // Within this distance the blow needs no wind-up.
    static constexpr float kReach = 1;
    static constexpr float kWindUp = 1, kLungeSeconds = 0.25f, kPauseAfterLunge = 1;
    static constexpr float kContactCooldown = 0.5f;

    engine::CoroutineHandle cor_Chase, cor_Attack;
    float speed = 0;
    engine::Ref<engine::ParticleSystem> dashFx;
    bool isCheckAttack = false;

    static void reflect(engine::Fields<BossGolem>& f) { f("dashFx", &BossGolem::dashFx); }

    void awake() override;
    void start() override;
    void CharacterMove() override;
    void CheckDistanceAttack() override {}
    // Stops the chase and the attack (animation events may call it).
    void CharacterAttack() override;
    void OnTargetDeath() override;
    void CharacterDestroy() override;
    void onTriggerEnter(engine::Collider& other) override;

    engine::Co CheckDistance();
    engine::Co ChaseBehavior();
    engine::Co AttackBehavior();
    engine::Co ResetAttack();

    static void animMethods(engine::AnimMethods& m) { m.add<&BossGolem::CharacterAttack>("CharacterAttack"); }

private:
    void StopRoutines();
};
