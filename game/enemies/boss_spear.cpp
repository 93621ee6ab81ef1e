/*
 * Steers the spear boss from one coroutine, UpdatePathFinder, which wakes every kPathRefresh
 * seconds, sends the agent towards the player and lets CheckDistanceAttack decide on a strike. A
 * strike sets the agent's speed to 0, and a later pass restores it from speed. The coroutine ends
 * itself when the target is lost, the state is Die or the game is over, so CharacterDestroy stops
 * nothing.
 */
#include "game/enemies/boss_spear.h"

#include "engine/core/world.h"
#include "game/enemies/boss_death.h"
#include "game/enemies/enemy_projectile.h"
#include "game/enemies/game_over.h"
#include "game/flow/audio_manager.h"

void BossSpear::awake() {
    Super::awake();
    speed = speedMovement;
    if (engine::NavMeshAgent* agent = pathfinder.get()) agent->setSpeed(speed);
}

void BossSpear::start() {
    Super::start();
    state = State::Idle;
    CharacterMove();
}

void BossSpear::CharacterMove() { startCoroutine(UpdatePathFinder()); }

engine::Co BossSpear::UpdatePathFinder() {
    for (;;) {
        engine::NavMeshAgent* agent = pathfinder.get();
        if (!hasTarget) co_return;
        if (state == State::Die) {
            if (agent) agent->setSpeed(0);
            co_return;
        }
        if (GameIsOver()) {
            CharacterIdle();
            if (agent) agent->setSpeed(0);
            co_return;
        }
        engine::Transform* target = playerTarget.get();
        // Out of range no new destination is set, but the loop keeps polling.
        if (target && (target->position() - transform().position()).length() <= fovDistance) {
            const engine::Vec3 d = (target->position() - transform().position()).normalized();
            // Stops short of the player: a targetColRadius of 0.5 and an attackDistanceThreshold
            // of 2 give 1 + 1 = 2 metres.
            const float keepOff = 2 * targetColRadius + 0.5f * attackDistanceThreshold;
            state = State::Run;
            if (agent) agent->setDestination(target->position() - d * keepOff);
            if (engine::Animator* a = animator.get()) a->play("Run");
            CheckDistanceAttack();
        }
        co_await engine::wait(kPathRefresh);
    }
}

void BossSpear::CheckDistanceAttack() {
    engine::NavMeshAgent* agent = pathfinder.get();
    if (isAttack && BlowReady(kStrikeRangeSquared)) {
        if (agent) agent->setSpeed(0);
        FacePlayer();
        // Here timeDelayAttack is a moment on the world's clock, not a length of time: a strike at
        // 10 with a timeBetweenAttacks of 1.5 stores 11.5.
        timeDelayAttack = static_cast<float>(world().time().time) + timeBetweenAttacks;
        PlaySound(Sound::Strike);
        if (engine::Animator* a = animator.get()) a->play("Attack");
        startCoroutine(DelayAttack());
        return;
    }
    // The boss stands until that moment has passed. This is tested once per refresh, so it may set
    // off up to kPathRefresh late.
    if (world().time().time > timeDelayAttack && playerTarget.get() && agent) agent->setSpeed(speed);
}

engine::Co BossSpear::DelayAttack() {
    co_await engine::wait(kStrikeCooldown);
    isAttack = true;
}

void BossSpear::CharacterDestroy() { BossDeath(*this, BossDoor::StaysLocked); }
