/*
 * Gives the tanker a run speed with a random extra, follows the player through ChasePlayer, and
 * strikes when BlowReady allows. The start of the chase waits for Super::start, which binds the
 * player it runs after.
 */
#include "game/enemies/enemy_tanker_controller.h"

#include "engine/core/world.h"
#include "game/flow/audio_manager.h"

namespace {
}  // namespace

void EnemyTankerController::awake() {
    Super::awake();
    if (engine::NavMeshAgent* agent = pathfinder.get())
        agent->setSpeed(speedMovement + world().random().range(kMinExtraSpeed, kMaxExtraSpeed));
}

void EnemyTankerController::start() {
    Super::start();
    state = State::Idle;
    CharacterMove();
}

void EnemyTankerController::CharacterMove() { startCoroutine(UpdatePathFinder()); }

engine::Co EnemyTankerController::UpdatePathFinder() { return ChasePlayer(kPathRefresh); }

void EnemyTankerController::CheckDistanceAttack() {
    if (!BlowReady(kBlowRangeSquared)) return;
    // Moves the earliest next blow forward before this one lands: at 20 with timeBetweenAttacks 1,
    // BlowReady refuses until the clock passes 21.
    timeDelayAttack = static_cast<float>(world().time().time) + timeBetweenAttacks;
    if (HealthController* h = healthController.get()) h->TakeDamage(damage);
    if (engine::Animator* a = animator.get()) a->crossFade("Attack", 0.1f);
    PlaySound(Sound::Strike);
}

void EnemyTankerController::CharacterDestroy() { CommonDeath(kDestroyDelay); }
