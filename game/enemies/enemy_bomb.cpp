/*
 * Runs the throwers as a small state machine shared by two coroutines and the frame update.
 * CheckDistance waits for the player and sets canAttack; from then on update steers the agent and
 * lets AttackBehavior start a throw. State::Attack marks a throw in progress, and CreateBomb
 * releases the bomb and then returns the state to Idle or Run. The two kinds supply only the
 * bomb's fitting and the order of their death steps.
 */
#include "game/enemies/enemy_bomb.h"

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/enemies/game_over.h"
#include "game/flow/create_controller.h"

void BombThrower::start() {
    Super::start();
    if (engine::NavMeshAgent* agent = pathfinder.get()) agent->setSpeed(speedMovement);
    canAttack = false;
    state = State::Idle;
    if (engine::Animator* a = animator.get()) a->crossFade("Idle", 0);
    startCoroutine(CheckDistance());
}

// Polls once a frame and ends at the first sighting, so noticing the player is a one-way step:
// nothing in this class clears canAttack after start. It also ends when the target is gone, the
// thrower is dead or the game is over.
engine::Co BombThrower::CheckDistance() {
    for (;;) {
        if (PlayerWithinFov()) {
            canAttack = true;
            co_return;
        }
        if (!hasTarget || isDead || GameIsOver()) co_return;
        co_await engine::nextFrame();
    }
}

bool BombThrower::PlayerNearAndSeen() const { return DistanceToPlayer() < minDistance && !visibleTargets.empty(); }

void BombThrower::update() {
    engine::NavMeshAgent* agent = pathfinder.get();
    // Until isFindPlayer is set, an empty visibleTargets stops the thrower here, and attackTimer
    // does not advance on such frames. Afterwards sight no longer matters to this test.
    if (state == State::Die || state == State::Win || GameIsOver() || isDead ||
        (visibleTargets.empty() && !isFindPlayer)) {
        if (agent) agent->setSpeed(0);
        return;
    }
    if (canAttack) {
        isFindPlayer = true;
        const bool stand = PlayerNearAndSeen() || state == State::Attack;
        if (agent) agent->setSpeed(stand ? 0 : speedMovement);
        // Must come before the state tests below: it may switch to Attack, and then the Idle and
        // Run fades are skipped instead of replacing the throw's animation.
        AttackBehavior();
        engine::Animator* a = animator.get();
        if (state == State::Attack) {
            FacePlayer();
        } else if (PlayerNearAndSeen()) {
            if (state != State::Idle) {
                if (a) a->crossFade("Idle", 0);
                state = State::Idle;
            }
            FacePlayer();
        } else if (state != State::Run) {
            if (a) a->crossFade("Run", 0);
            state = State::Run;
        }
        // The destination is kept fresh even while standing, since only the zero speed holds the
        // agent; it can set off as soon as the speed returns.
        if (engine::Transform* target = playerTarget.get(); agent && target) agent->setDestination(target->position());
    }
    attackTimer += world().time().deltaTime;
}

// The ray takes in every layer, so whatever it hits other than the player holds the throw back. It
// starts one unit up, clear of the ground at the feet.
bool BombThrower::ForwardLineClear() {
    engine::RaycastHit hit;
    const engine::Vec3 from = transform().position() + engine::Vec3::up() * kRayHeight;
    if (!world().system<engine::Physics>().raycast(from, transform().forward(), kRayLength,
                                                   ~engine::LayerMask{0}, &hit))
        return true;
    return hit.collider && hit.collider->compareTag("Player");
}

void BombThrower::AttackBehavior() {
    if (state == State::Die || state == State::Win || GameIsOver() || isDead) {
        if (engine::NavMeshAgent* agent = pathfinder.get()) agent->setSpeed(0);
        if (engine::Animator* a = animator.get()) a->play("Idle");
        return;
    }
    // The timer restarts when a throw begins, not when it ends. With timeDelayAttack at 1 it has
    // passed after 1 s, but State::Attack still blocks the next throw until 1.21 s.
    if (!ForwardLineClear() || attackTimer <= timeDelayAttack || state == State::Attack) return;
    isMove = false;
    FacePlayer();
    if (engine::Animator* a = animator.get()) a->crossFade("Attack", world().random().range(kMinAttackFade, kMaxAttackFade));
    state = State::Attack;
    startCoroutine(CreateBomb());
    attackTimer = 0;
}

// The thrower can die during either wait, as its object outlives its death by some seconds.
// _CreateBomb therefore checks for State::Die before releasing, and the isDead test keeps the
// recovery from overwriting the death state and animation.
engine::Co BombThrower::CreateBomb() {
    co_await engine::wait(kReleaseAt);
    _CreateBomb(0);
    co_await engine::wait(kRecoverSeconds);
    if (isDead) co_return;
    engine::Animator* a = animator.get();
    const bool near = DistanceToPlayer() < minDistance;
    if (a) a->crossFade(near ? "Idle" : "Run", 0);
    state = near ? State::Idle : State::Run;
}

void BombThrower::_CreateBomb(float offset) {
    if (state == State::Die) return;
    const engine::Template* bomb = bombObj.get(world().resources());
    engine::Transform* from = attackPosition.get();
    if (!bomb || !from) return;
    engine::GameObject* made = world().instantiate(*bomb, from->position(), engine::Quat::identity());
    engine::Transform& t = made->transform();
    if (engine::Transform* target = playerTarget.get()) t.lookAt(target->position());
    // Keeps only the turn about the vertical axis, so the bomb flies level even when the player
    // stands higher or lower than attackPosition.
    t.setRotation(engine::Quat::euler(0, CreateController::Heading(t.rotation()).eulerAngles().y + offset, 0));
    auto* component = made->getComponent<BulletBomb2>();
    // Only the newest bomb is remembered, so at the thrower's death earlier ones still in flight
    // are left alone.
    obj = component;
    FitBomb(*made, component);
    // Speed grows with range so that the flight time stays the same: from 6 away it is 9 per
    // second, from 12 it is 18, about 0.67 s either way.
    if (component) component->speed = kSpeedPerDistance * DistanceToPlayer();
}

void BombThrower::OnTargetDeath() {
    EnemyController::OnTargetDeath();
    StandIdle();
}

void BombThrower::BurstLastBomb() {
    if (BulletBomb2* bomb = obj.get()) bomb->Burst();
}

void EnemyBombController::FitBomb(engine::GameObject& bomb, BulletBomb2* component) {
    bomb.transform().setLocalScale(engine::Vec3{kBombScale, kBombScale, kBombScale});
    // The cast drops the fraction, so a damage of 1.9 becomes 1.
    if (component) component->damage = static_cast<int>(damage);
}

void EnemyBombController::CharacterDestroy() {
    EnemyController::CharacterDestroy();
    Die(1);
    DropMoneyByChance();
    isDead = true;
    state = State::Die;
    world().destroy(&gameObject(), kDestroyDelay);
    BurstLastBomb();
}

void EnemyDoctorController::FitBomb(engine::GameObject&, BulletBomb2* component) {
    // Zero damage does not stop the blast, since BulletBomb2 bursts on contact regardless of the
    // hit's result.
    if (component) component->damage = 0;
}

void EnemyDoctorController::CharacterDestroy() {
    EnemyController::CharacterDestroy();
    DropMoneyByChance();
    isDead = true;
    state = State::Die;
    BurstLastBomb();
    Die(1);
    world().destroy(&gameObject(), kDestroyDelay);
}
