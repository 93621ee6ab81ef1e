/*
 * Chases and strikes from a single coroutine, with the numbers taken from the tuning given at
 * construction. awake fixes the agent's speed, start launches the routine, and each pass refreshes
 * the destination and then tries a blow. The routine ends itself once the target is lost or the
 * state is Die.
 */
#include "game/enemies/enemy_chaser.h"

#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/enemies/enemy_projectile.h"
#include "game/enemies/game_over.h"

void EnemyChaser::awake() {
    Super::awake();
    speed = speedMovement + world().random().range(tuning_.minExtraSpeed, tuning_.maxExtraSpeed);
    if (engine::NavMeshAgent* agent = pathfinder.get()) agent->setSpeed(speed);
}

void EnemyChaser::start() {
    Super::start();
    state = State::Idle;
    CharacterMove();
}

void EnemyChaser::CharacterMove() { startCoroutine(UpdatePathFinder()); }

engine::Co EnemyChaser::UpdatePathFinder() {
    for (;;) {
        engine::NavMeshAgent* agent = pathfinder.get();
        if (!hasTarget) {
            if (GameIsOver()) {
                CharacterIdle();
                if (agent) agent->setSpeed(0);
            }
            co_return;
        }
        if (state == State::Die) {
            if (agent) agent->setSpeed(0);
            co_return;
        }
        engine::Transform* target = playerTarget.get();
        if (target && !isDead && !GameIsOver()) {
            const engine::Vec3 toPlayer = target->position() - transform().position();
            if (toPlayer.length() <= fovDistance) {
                const engine::Vec3 d = toPlayer.normalized();  // zero when the two stand together
                state = State::Run;
                // Subtracting the unit vector stops the walk one unit short: with the player 5
                // away, the destination lies 4 away.
                if (agent) agent->setDestination(target->position() - d);
                if (engine::Animator* a = animator.get()) a->play("Run");
                CheckDistanceAttack();
            }
        }
        // Blows are tried only on these passes, so the real gap between them rounds up to whole
        // refreshes: with a refresh of 0.4 and timeBetweenAttacks of 1, about 1.2 s.
        co_await engine::wait(tuning_.pathRefresh);
    }
}

void EnemyChaser::CheckDistanceAttack() {
    if (!BlowReady(tuning_.blowRangeSquared)) return;
    // Here timeDelayAttack holds a moment on the world clock, not a length as in BombThrower: a
    // blow at 12 s with timeBetweenAttacks of 1.5 sets it to 13.5.
    timeDelayAttack = static_cast<float>(world().time().time) + timeBetweenAttacks;
    auto hurtPlayer = [this] {
        // Without a health controller the blow does no damage, yet its sound and animation still
        // play and the cooldown is spent.
        if (HealthController* h = healthController.get()) h->TakeDamage(damage);
    };
    const bool soundFirst = tuning_.blowOrder == ChaserTuning::BlowOrder::SoundFirst;
    soundFirst ? PlaySound(Sound::Strike) : hurtPlayer();
    if (engine::Animator* a = animator.get()) a->crossFade("Attack", kAttackFade);
    soundFirst ? hurtPlayer() : PlaySound(Sound::Strike);
}

void EnemyChaser::CharacterDestroy() { CommonDeath(tuning_.destroyDelay); }
