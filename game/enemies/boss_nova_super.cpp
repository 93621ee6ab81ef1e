/*
 * Runs the boss as repeated passes of StartAttack: hop, turn, one shot, rest, then a new coroutine
 * for the next pass. CheckDistance starts the first one once the player is in range. cor_Movement
 * is handed on at each start, so stopping it ends the cycle, while the tweens run on their own and
 * need killAll. canAttack, set at the start of a pass and cleared by the shot, limits the firing.
 */
#include "game/enemies/boss_nova_super.h"

#include <algorithm>

#include "engine/core/world.h"
#include "game/enemies/boss_death.h"
#include "game/enemies/game_over.h"

void BossNovaSuper::start() {
    CharacterIdle();
    Super::start();
    if (engine::NavMeshAgent* agent = pathfinder.get()) agent->setSpeed(speedMovement);
    cor_Movement = startCoroutine(CheckDistance());
}

engine::Co BossNovaSuper::CheckDistance() {
    for (;;) {
        if (PlayerWithinFov()) {
            cor_Movement = startCoroutine(StartAttack());
            co_return;
        }
        if (isDead || !hasTarget || GameIsOver()) co_return;
        co_await engine::nextFrame();
    }
}

// From x 5 a step of -10 gives -5, which becomes -9; from x -4 a step of 16 gives 12, which
// becomes 9, while a step of 7 stays at 3. A z of -22 with a dz of -5 is held at -23.
engine::Vec3 BossNovaSuper::HopTarget(engine::Vec3 from, int r, int dz) {
    const float x = from.x + static_cast<float>(r);
    // Both sides take the smaller value, as the boss always has: from the left half the hop
    // ends at 9 at most, from the right at -9 at most.
    const float z = std::clamp(from.z + static_cast<float>(dz), kMinZ, kMaxZ);
    return {std::min(x, from.x > 0 ? -kSideLimit : kSideLimit), from.y, z};
}

engine::Co BossNovaSuper::StartAttack() {
    if (GameIsOver() && !hasTarget) co_return;
    co_await engine::nextFrame();
    canAttack = true;
    state = State::Run;
    engine::Transform& t = transform();
    const engine::Vec3 from = t.position();
    // The step points to the other half; x of exactly 0 counts as the left half and hops right.
    // The + 1 makes -7 and 16 possible draws.
    const int r = from.x > 0 ? world().random().range(-kMaxHop, -kMinHop + 1) : world().random().range(kMinHop, kMaxHop + 1);
    randomDistance = static_cast<float>(r);
    const engine::Vec3 to = HopTarget(from, r, world().random().range(kMinStepZ, kMaxStepZ + 1));
    if (engine::Vec3 along = to - from; along.lengthSquared() > 0)
        engine::tween::rotate(t, engine::Quat::lookRotation({along.x, 0, along.z}).eulerAngles(), kTurnSeconds);
    // Time from distance keeps the pace the same for short and long hops: 18 metres at speed 6
    // take 3 seconds. A speed of 0 gives 0 instead of a division by zero.
    const float moveTime = speedMovement > 0 ? (to - from).length() / speedMovement : 0;
    // The tween and the coroutine are timed separately: the waits for kHopDelay and moveTime below
    // must match this delay and duration, or the boss would aim before it has landed.
    engine::tween::move(t, to, moveTime).setEase(engine::Ease::Linear).setDelay(kHopDelay);
    co_await engine::wait(kHopDelay);
    if (engine::Animator* a = animator.get()) a->crossFade("Run", 0.1f);
    co_await engine::wait(moveTime);
    if (engine::Transform* target = playerTarget.get()) {
        // Aimed from where the boss stands: from the object it stands in (a map's enemy group,
        // wherever the map's origin lies) the shot would fly off anywhere, even away from the player.
        engine::Vec3 aim = target->position() - t.position();
        aim.y = 0;
        if (aim.lengthSquared() > 0) engine::tween::rotate(t, engine::Quat::lookRotation(aim).eulerAngles(), kAimSeconds);
    }
    // Lets the turn finish, so the shot leaves with the boss facing the player.
    co_await engine::wait(kAimSeconds);
    CharacterAttack();
    co_await engine::wait(kRestSeconds);
    if (!GameIsOver() || hasTarget) cor_Movement = startCoroutine(StartAttack());
}

void BossNovaSuper::CharacterAttack() {
    state = State::Attack;
    // A second call in the same pass stops here unless ResetAttack has set canAttack again; the
    // state has changed to Attack either way.
    if (!canAttack) return;
    canAttack = false;
    if (engine::Animator* a = animator.get()) a->crossFade("Shot", 0.1f);
    startCoroutine(DelayShot());
    startCoroutine(DelayTimeAttack());
}

void BossNovaSuper::ResetAttack() {
    canAttack = true;
    state = State::Run;
}

void BossNovaSuper::OnTargetDeath() {
    if (engine::Animator* a = animator.get()) a->play("Idle");
    // Both steps are needed: killAll alone would leave the coroutine to start the next hop, and
    // stopping the coroutine alone would let the current hop slide on.
    stopCoroutine(cor_Movement);
    engine::tween::killAll();
    EnemyController::OnTargetDeath();
}

void BossNovaSuper::CharacterDestroy() {
    BossDeath(*this, BossDoor::Unlocks);
    stopCoroutine(cor_Movement);
    engine::tween::killAll();
}
