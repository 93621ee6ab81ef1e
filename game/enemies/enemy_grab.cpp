/*
 * Moves the grabber through a chain of coroutines, where one starts the next and then ends.
 * CheckDistance waits for the player to come near, ChaseBehavior follows until its timer runs out,
 * and AttackBehavior winds up, lunges and starts the chase again. Contact damage runs beside this
 * chain, guarded by isTakeDamage. Both switch the same collider through SetOwnCollider.
 */
#include "game/enemies/enemy_grab.h"

#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "game/enemies/enemy_projectile.h"
#include "game/enemies/game_over.h"

void EnemyGrabController::awake() {
    Super::awake();
    if (engine::NavMeshAgent* agent = pathfinder.get())
        agent->setSpeed(speedMovement + world().random().range(kMinExtraSpeed, kMaxExtraSpeed));
}

void EnemyGrabController::start() {
    Super::start();
    state = State::Idle;
    CharacterIdle();
    CharacterMove();
}

void EnemyGrabController::CharacterMove() { CheckDistanceAttack(); }

void EnemyGrabController::CheckDistanceAttack() { startCoroutine(CheckDistance()); }

engine::Co EnemyGrabController::CheckDistance() {
    for (;;) {
        if (PlayerWithinFov() || isDead) {
            startCoroutine(ChaseBehavior());
            if (engine::Animator* a = animator.get()) a->crossFade("Run", 0.1f);
            co_return;
        }
        if (!hasTarget || isDead || GameIsOver()) co_return;
        co_await engine::nextFrame();
    }
}

engine::Co EnemyGrabController::ChaseBehavior() {
    // For this enemy timeDelayAttack is a length in seconds, copied so that the countdown leaves
    // the setting intact for the next chase. The extra speed is drawn anew too, so successive
    // chases differ in pace.
    float timer = timeDelayAttack;
    if (engine::NavMeshAgent* agent = pathfinder.get())
        agent->setSpeed(speedMovement + world().random().range(kMinExtraSpeed, kMaxExtraSpeed));
    for (;;) {
        // A lost target also goes to AttackBehavior, whose first step brings the agent to a halt
        // before it checks whether the game is over.
        if (!hasTarget || timer < 0) {
            startCoroutine(AttackBehavior());
            co_return;
        }
        timer -= world().time().deltaTime;
        if (isDead || GameIsOver()) co_return;
        state = State::Run;
        engine::NavMeshAgent* agent = pathfinder.get();
        if (engine::Transform* target = playerTarget.get(); agent && target) agent->setDestination(target->position());
        co_await engine::nextFrame();
    }
}

engine::Co EnemyGrabController::AttackBehavior() {
    if (engine::NavMeshAgent* agent = pathfinder.get()) agent->setSpeed(0);
    SetOwnCollider(false);
    if (isDead || GameIsOver()) co_return;
    // The choice is made from the distance at the start of the wind-up: at 2.5 the "Skill" clip
    // plays, at exactly 2 the plain "Attack 0". A player who moves during the wait does not change
    // it.
    if (engine::Animator* a = animator.get()) a->play(DistanceToPlayer() > kLeapDistance ? "Skill" : "Attack 0");
    FacePlayer();
    co_await engine::nextFrame();
    co_await engine::wait(kWindUp);
    SetOwnCollider(true);
    // The position is read after the wind-up and handed over once, so the lunge heads for that
    // point and does not follow the player. It takes kLungeSeconds whatever the distance, so a
    // longer lunge is a faster one.
    if (engine::Transform* target = playerTarget.get()) engine::tween::move(transform(), target->position(), kLungeSeconds);
    startCoroutine(ChaseBehavior());
}

void EnemyGrabController::SetOwnCollider(bool on) {
    // A grabber killed meanwhile keeps its collider off: the dead take no hits.
    if (on && isDead) return;
    if (engine::Collider* c = colliderObj.get()) c->setEnabled(on);
}

void EnemyGrabController::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag("Player") || isTakeDamage) return;
    // The flag goes up before the damage and stays up for kContactCooldown, so another entry in
    // that time returns above.
    isTakeDamage = true;
    SetOwnCollider(false);
    PlayEnemySound(kContactSound);
    if (HealthController* h = healthController.get()) h->TakeDamage(damage);
    startCoroutine(OnlyOneTakeDamage());
}

engine::Co EnemyGrabController::OnlyOneTakeDamage() {
    co_await engine::wait(kContactCooldown);
    isTakeDamage = false;
    SetOwnCollider(true);
}

void EnemyGrabController::OnTargetDeath() {
    StandIdle();
    EnemyController::OnTargetDeath();
    StandIdle();
}

void EnemyGrabController::CharacterDestroy() { CommonDeath(kDestroyDelay); }
