/*
 * Alternates shooting and running from update, steered by two flags: canAttack, refreshed from
 * sight each frame, and isMoving, which picks between run and shot. A shot starts SwitchToMoving,
 * which later sets isMoving and a new destination; arrival clears it, and the next frame in sight
 * shoots again. The checks on state let each change of speed and animation happen once, on
 * entering a state.
 */
#include "game/enemies/enemy_nova.h"

#include "engine/core/world.h"
#include "game/enemies/game_over.h"

void EnemyNova::start() {
    Super::start();
    canAttack = false;
    state = State::Idle;
    if (engine::Animator* a = animator.get()) a->crossFade("Idle", 0);
    // World positions are read once here, so the patrol rectangle stays put even if the markers
    // move later.
    if (engine::Transform* t = minPosLocal.get()) minPos = t->position();
    if (engine::Transform* t = maxPosLocal.get()) maxPos = t->position();
}

void EnemyNova::update() {
    engine::NavMeshAgent* agent = pathfinder.get();
    if (state == State::Die || GameIsOver() || isDead) {
        if (agent) agent->setSpeed(0);
        return;
    }
    CheckDistance();
    if (canAttack) {
        if (isMoving) {
            if (state != State::Run) {
                state = State::Run;
                if (agent) agent->setSpeed(speedMovement);
                if (engine::Animator* a = animator.get()) a->crossFade("Run", 0);
            }
            CheckSwitchToAttack();
        } else if (state != State::Attack) {
            state = State::Attack;
            if (agent) agent->setSpeed(0);
            CharacterAttack();
        }
        // Runs while the soldier stands as well; the speed of 0 set on entering the attack keeps
        // it in place until the next run.
        if (agent) agent->setDestination(des);
    } else if (state != State::Idle && timer > kIdleAfter) {
        if (agent) agent->setSpeed(0);
        state = State::Idle;
        CharacterIdle();
    }
    timer += world().time().deltaTime;
}

void EnemyNova::CharacterIdle() {
    if (engine::Animator* a = animator.get()) a->crossFade("Idle", 0.5f);
}

void EnemyNova::CharacterAttack() {
    // Restarts the count that update compares with kIdleAfter, so a brief loss of sight right
    // after a shot does not send the soldier to idle.
    timer = 0;
    isFirstAttack = false;
    FacePlayer();
    if (engine::Animator* a = animator.get()) a->crossFade("Shot", 0.1f);
    startCoroutine(DelayShot());
    startCoroutine(DelayTimeAttack());
    startCoroutine(SwitchToMoving());
}

engine::Co EnemyNova::SwitchToMoving() {
    co_await engine::wait(kPauseAfterShot);
    isMoving = true;
    CalculateNewDestination();
}

void EnemyNova::CheckDistance() { canAttack = PlayerInSight(); }

void EnemyNova::CheckSwitchToAttack() {
    if ((transform().position() - des).length() <= kArrivedDistance) isMoving = false;
}

// The min marker must hold the lower x and z, as the halves are compared in that order. With x
// from 0 to 8 the middle is 4: a soldier at 6 draws x between 6 and 8, one at 4 draws between 0
// and 2, and z comes from its whole range. Height stays as it is now.
void EnemyNova::CalculateNewDestination() {
    engine::Random& random = world().random();
    const engine::Vec3 here = transform().position();
    const bool alongX = random.range(0, 2) == 0;
    const float min = alongX ? minPos.x : minPos.z, max = alongX ? maxPos.x : maxPos.z;
    const float mid = (min + max) / 2;
    const float coordinate = alongX ? here.x : here.z;
    const float drawn = coordinate > mid ? random.range((mid + max) / 2, max) : random.range(min, (mid + min) / 2);
    const float other = alongX ? random.range(minPos.z, maxPos.z) : random.range(minPos.x, maxPos.x);
    des = alongX ? engine::Vec3{drawn, here.y, other} : engine::Vec3{other, here.y, drawn};
}

void EnemyNova::OnTargetDeath() {
    Super::OnTargetDeath();
    state = State::Idle;
    if (engine::Animator* a = animator.get()) a->play("Idle");
}

void EnemyNova::CharacterDestroy() { CommonDeath(kDestroyDelay); }
