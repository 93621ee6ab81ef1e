/*
 * Gives the knife soldier its run speed, keeps it on the player's trail through ChasePlayer, and
 * strikes when BlowReady allows. The speed is drawn once in awake, so soldiers with equal stats do
 * not all run in step.
 */
#include "game/enemies/enemy_knife_controller.h"

#include "engine/core/world.h"
#include "game/flow/audio_manager.h"

namespace {
}  // namespace

void EnemyKnifeController::awake() {
    Super::awake();
    speed = speedMovement + world().random().range(0.f, kExtraSpeed);
    if (engine::NavMeshAgent* agent = pathfinder.get()) agent->setSpeed(speed);
}

void EnemyKnifeController::start() {
    Super::start();
    state = State::Idle;
    CharacterMove();
}

void EnemyKnifeController::CharacterMove() { startCoroutine(UpdatePathFinder()); }

engine::Co EnemyKnifeController::UpdatePathFinder() { return ChasePlayer(kPathRefresh); }

void EnemyKnifeController::CheckDistanceAttack() {
    if (!BlowReady(kBlowRangeSquared)) return;
    // Stores the moment the pause ends: a blow at 10 with timeBetweenAttacks 1 permits the next
    // once the clock is past 11.
    timeDelayAttack = static_cast<float>(world().time().time) + timeBetweenAttacks;
    PlaySound(Sound::Strike);
    if (engine::Animator* a = animator.get()) a->crossFade("Attack", 0.1f);
    if (HealthController* h = healthController.get()) h->TakeDamage(damage);
}

void EnemyKnifeController::CharacterDestroy() { CommonDeath(kDestroyDelay); }
