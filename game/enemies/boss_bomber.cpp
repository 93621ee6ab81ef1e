/*
 * Switches the bomber between standing to throw and walking at the player, by squared distance.
 * AttackBehavior() only sets pose, speed and state; the bombs come from CreateBomb(), called by
 * the animation.
 */
#include "game/enemies/boss_bomber.h"

#include "engine/core/world.h"
#include "game/enemies/bullet_bomb.h"

void BossBomber::OnNoticed() {
    if (engine::Animator* a = animator.get()) a->crossFade("Run", 0.1f);
}

void BossBomber::AttackBehavior() {
    engine::NavMeshAgent* agent = pathfinder.get();
    if (Finished()) {
        if (agent) agent->setSpeed(0);
        return;
    }
    engine::Animator* a = animator.get();
    const float d = DistanceToPlayer();
    // Comparing squares avoids a root: at 22 the square is 484 and it throws, at 23 it is 529 and
    // it walks.
    if (d * d <= kThrowRangeSquared) {
        FacePlayer();
        // The pose and speed are set only on entering the state, so the animation is not restarted
        // on each call.
        if (state == State::Attack) return;
        if (agent) agent->setSpeed(0);
        if (a) a->crossFade("Attack", 0.1f);
        state = State::Attack;
        return;
    }
    if (engine::Transform* target = playerTarget.get(); agent && target) agent->setDestination(target->position());
    if (state == State::Run) return;
    if (agent) agent->setSpeed(speedMovement);
    if (a) a->crossFade("Run", 0.1f);
    state = State::Run;
}

void BossBomber::CreateBomb() {
    // The upper bound is exclusive, hence the + 1. With 3 singles thrown, a draw of 3 gives the
    // fan now; a draw of 4 gives one more single, after which either draw gives the fan.
    const int singles = world().random().range(kFewestSingles, kMostSingles + 1);
    if (attackTime < singles) {
        ++attackTime;
        _CreateBomb(0);
        return;
    }
    attackTime = 0;
    for (float offset : {0.f, -kFanAngle, kFanAngle}) _CreateBomb(offset);
}

void BossBomber::_CreateBomb(float offset) { Throw<BulletBomb>(bombObj, offset); }

void BossBomber::OnTargetDeath() {
    EnemyController::OnTargetDeath();
    Gloat();
}
