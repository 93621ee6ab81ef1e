/*
 * Cycles between aiming and dashing while the player is in sight. On aiming, update sets
 * State::Attack and starts SwitchToMoving, whose timer raises isMoving; the next update then calls
 * StartDash, which moves the charger by tween. The tween's completion clears isMoving, and update
 * aims again.
 */
#include "game/enemies/enemy_charge.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/enemies/game_over.h"

namespace {
constexpr float kArrivedDistance = 0.1f;
}  // namespace

void EnemyCharge::start() {
    Super::start();
    canAttack = false;
    state = State::Idle;
    if (engine::Animator* a = animator.get()) a->crossFade("Idle", 0);
    isMoving = false;
    isFirstAttack = true;
}

void EnemyCharge::update() {
    engine::NavMeshAgent* agent = pathfinder.get();
    if (state == State::Die || state == State::Win || GameIsOver() || isDead) {
        if (agent) agent->setSpeed(0);
        return;
    }
    CheckDistance();
    if (!canAttack) {
        if (state != State::Idle) {
            if (agent) agent->setSpeed(0);
            state = State::Idle;
            CharacterIdle();
        }
        return;
    }
    if (isMoving) {
        // The state differs from Run only on the dash's first frame, so StartDash runs once; later
        // frames just wait for the tween to finish.
        if (state != State::Run) StartDash();
        return;
    }
    // Entered once per aim, so a single timer runs. isMove is false after a dash refused as too
    // short, where no run animation started and no fade back to Idle is needed.
    if (state != State::Attack) {
        state = State::Attack;
        if (isMove)
            if (engine::Animator* a = animator.get()) a->crossFade("Idle", 0);
        startCoroutine(SwitchToMoving());
    }
    if (engine::Transform* target = playerTarget.get()) {
        const engine::Vec3 toPlayer = target->position() - transform().position();
        // A zero vector gives lookRotation no direction. The turn is a share of the remaining
        // angle per frame, not per second: with timeRotate at 1 it is 0.8, leaving 20% after one
        // frame and 4% after two.
        if (toPlayer.lengthSquared() > 0)
            transform().setRotation(engine::Quat::slerp(transform().rotation(), engine::Quat::lookRotation(toPlayer),
                                                        timeRotate * kTurnPerFrame));
    }
}

void EnemyCharge::StartDash() {
    state = State::Run;
    const engine::Vec3 from = transform().position();
    const engine::Vec3 forward = transform().forward();
    engine::RaycastHit hit;
    engine::Vec3 end = from + forward * dashRange;
    if (world().system<engine::Physics>().raycast(from + engine::Vec3::up() * kRayHeight, forward, dashRange,
                                                  layerMask.bits, &hit)) {
        // With dashRange 10 and a hit 7 ahead, the dash ends 5 ahead; a hit 2.2 ahead leaves 0.2,
        // which is refused below as too short.
        end = hit.point - forward * kStopBeforeHit;
        // The ray ran above the feet, so the hit's height is replaced by the charger's own to keep
        // the dash level.
        end.y = from.y;
    }
    const float distance = (end - from).length();
    if (distance <= kShortestDash) {
        // The state is already Run, not Attack, so clearing isMoving is enough for the next update
        // to aim afresh.
        isMoving = false;
        isMove = false;
        return;
    }
    des = end;
    if (engine::Animator* a = animator.get()) a->crossFade("Run", 0);
    // Duration is distance over speed, and linear easing keeps the pace even: 10 units at speed 5
    // take 2 s. speedMovement must not be zero.
    cor = engine::tween::move(transform(), end, distance / speedMovement)
              .setEase(engine::Ease::Linear)
              .onComplete([this] {
                  isMoving = false;
                  isMove = true;
              });
}

engine::Co EnemyCharge::SwitchToMoving() {
    // timeRotate sets both the length of the aim and, in update, the strength of each frame's
    // turn, so raising it lengthens the one and sharpens the other.
    co_await engine::wait(timeRotate);
    isMoving = true;
}

void EnemyCharge::CheckDistance() { canAttack = PlayerInSight(); }

void EnemyCharge::CheckSwitchToAttack() {
    if ((transform().position() - des).length() <= kArrivedDistance) isMoving = false;
}

void EnemyCharge::CharacterAttack() {
    engine::log::info("attack");
    isFirstAttack = false;
    ShootAtPlayer();
    startCoroutine(SwitchToMoving());
}

void EnemyCharge::OnTargetDeath() {
    Super::OnTargetDeath();
    StandIdle();
}

void EnemyCharge::CharacterDestroy() {
    EnemyController::CharacterDestroy();
    DropMoneyByChance();
    isDead = true;
    state = State::Die;
    // The body remains for kDestroyDelay seconds; without this the tween would keep sliding it to
    // the dash's end.
    cor.kill();
    Die(Sound::EnemyDeath);
    world().destroy(&gameObject(), kDestroyDelay);
}
