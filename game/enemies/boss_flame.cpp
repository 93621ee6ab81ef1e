/*
 * Chases the player from afar and, once near, stands and starts an attack animation after each
 * pause. Which animation plays depends on the distance; ShotAddForce() and ShotNormal() do the
 * actual firing.
 */
#include "game/enemies/boss_flame.h"

#include "engine/core/world.h"
#include "game/enemies/bullet_magic.h"
#include "game/character/gun.h"

void BossFlame::AttackBehavior() {
    if (Finished()) return;
    FacePlayer();
    engine::NavMeshAgent* agent = pathfinder.get();
    engine::Animator* a = animator.get();
    const float d = DistanceToPlayer();
    if (d * d >= kChaseFromSquared) {
        if (agent) agent->setSpeed(speedMovement);
        if (engine::Transform* target = playerTarget.get(); agent && target) agent->setDestination(target->position());
        if (a) a->crossFade("Run", 0.1f);
        return;
    }
    if (agent) agent->setSpeed(0);
    // The pause runs down only while standing in range; time spent chasing leaves it unchanged.
    // With timeDelayAttack at 0.5 and frames of 0.1 s, the next attack comes once the rest drops
    // below 0.
    delayTime -= world().time().deltaTime;
    if (delayTime >= 0) return;
    delayTime = timeDelayAttack;
    if (a) a->crossFade(d * d <= kBreathRangeSquared ? "Shot2" : "Skill", 0.1f);
}

void BossFlame::ShotAddForce() {
    if (Gun* gun = currentGun.get()) gun->ShotAddForce();
}

void BossFlame::ShotNormal() { Throw<BulletMagic1>(flameBullet, 0); }

void BossFlame::OnTargetDeath() {
    EnemyController::OnTargetDeath();
    Gloat();
}
