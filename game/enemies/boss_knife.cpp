/*
 * Drives two bosses through one loop: CheckDistance waits for the player, then BossRunBehavior and
 * BossAttackBehavior start each other in turn. The derived classes supply the run animation and
 * the two blows, which only start animations; the knives are made later, when an animation event
 * reaches ThrowKnife or CreateBullet. The two looping coroutines do not test for death or game
 * over themselves, so OnTargetDeath and CharacterDestroy must call StopRoutines to end them.
 */
#include "game/enemies/boss_knife.h"

#include "engine/core/world.h"
#include "game/character/damageable.h"
#include "game/enemies/boss_death.h"
#include "game/enemies/bullet_magic.h"
#include "game/enemies/game_over.h"
#include "game/flow/create_controller.h"
#include "game/level/object_enable_collider.h"

void KnifeThrowerBoss::start() {
    Super::start();
    canAttack = false;
    state = State::Idle;
    if (engine::NavMeshAgent* agent = pathfinder.get()) agent->setSpeed(speedMovement);
    if (engine::Animator* a = animator.get()) a->crossFade("Idle", 0.1f);
    startCoroutine(CheckDistance());
}

engine::Co KnifeThrowerBoss::CheckDistance() {
    while (hasTarget && !isDead && !GameIsOver()) {
        engine::Transform* target = playerTarget.get();
        if (target && (target->position() - transform().position()).length() <= fovDistance) {
            cor_Run = startCoroutine(BossRunBehavior());
            co_return;
        }
        co_await engine::nextFrame();
    }
}

engine::Co KnifeThrowerBoss::BossRunBehavior() {
    // Restores the speed that BossAttackBehavior set to 0.
    if (engine::NavMeshAgent* agent = pathfinder.get()) agent->setSpeed(speedMovement);
    if (engine::Animator* a = animator.get()) a->crossFade(RunState(), 0.1f);
    state = State::Run;
    float timer = timeDelayAttack;
    // With a timeDelayAttack of 0 the body is skipped and the attack follows at once.
    while (timer > 0) {
        engine::NavMeshAgent* agent = pathfinder.get();
        if (engine::Transform* target = playerTarget.get(); agent && target) agent->setDestination(target->position());
        timer -= world().time().deltaTime;
        co_await engine::nextFrame();
    }
    cor_Attack = startCoroutine(BossAttackBehavior());
}

engine::Co KnifeThrowerBoss::BossAttackBehavior() {
    if (engine::NavMeshAgent* agent = pathfinder.get()) agent->setSpeed(0);
    state = State::Attack;
    engine::Transform* target = playerTarget.get();
    // Squared lengths are compared: a player 3 away gives 9 and gets the close blow, one 4 away
    // gives 16 and gets the far one. Without a target the far blow is chosen.
    if (target && (target->position() - transform().position()).lengthSquared() <= kCloseRangeSquared)
        MelleAttack();
    else
        RangeAttack();
    // The phase lasts kAttackSeconds whatever the length of the animation, so a longer clip would
    // be cut into by the run animation.
    float timer = kAttackSeconds;
    while (timer > 0) {
        FacePlayer();
        timer -= world().time().deltaTime;
        co_await engine::nextFrame();
    }
    cor_Run = startCoroutine(BossRunBehavior());
}

engine::Co KnifeThrowerBoss::DelayTakeDamage() {
    co_await engine::wait(kContactCooldown);
    isAttack = true;
}

// Here isAttack true means that a touch may hurt. The touch clears it and DelayTakeDamage sets it
// again after kContactCooldown; the wait starts even if the touched object has no IDamageable.
void KnifeThrowerBoss::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag("Player") || !isAttack) return;
    isAttack = false;
    startCoroutine(DelayTakeDamage());
    if (auto* target = other.gameObject().getComponent<IDamageable>()) target->TakeHit(damage, &other);
}

void KnifeThrowerBoss::StopRoutines() {
    stopCoroutine(cor_Run);
    stopCoroutine(cor_Attack);
}

// Also returns null when attackPosition is not set, so callers must test the result.
engine::GameObject* KnifeThrowerBoss::ThrowOne(float offset) {
    const engine::Template* knife = bullet.get(world().resources());
    engine::Transform* from = attackPosition.get();
    if (!knife || !from) return nullptr;
    engine::GameObject* made = world().instantiate(*knife, from->position(), engine::Quat::identity());
    engine::Transform& t = made->transform();
    if (engine::Transform* target = playerTarget.get()) t.lookAt(target->position());
    // Only the heading is kept, with pitch and roll at 0, so the knife flies level even if
    // attackPosition is higher than the player. A heading of 30 with an offset of 60 gives 90.
    t.setRotation(engine::Quat::euler(0, CreateController::Heading(t.rotation()).eulerAngles().y + offset, 0));
    return made;
}

void BossKnife::MelleAttack() {
    if (engine::Animator* a = animator.get()) a->crossFade("Attack", 0.1f);
}

void BossKnife::RangeAttack() {
    if (engine::Animator* a = animator.get()) a->crossFade("Sword", 0.1f);
}

void BossKnife::ThrowKnife() {
    // The offsets are 0, 60, 120, 180, 240 and 300. kRingSize times kRingStep must stay 360 for an
    // even ring.
    for (int i = 0; i < kRingSize; ++i) CreateBullet(kRingStep * static_cast<float>(i));
}

void BossKnife::CreateBullet(float offset) {
    // Replaces the damage that the template brought along; the cast drops any fraction.
    if (engine::GameObject* knife = ThrowOne(offset))
        if (auto* bolt = knife->getComponent<BulletMagic1>()) bolt->damage = static_cast<int>(damage);
}

void BossKnife::OnTargetDeath() {
    EnemyController::OnTargetDeath();
    // Set after the base call, so that Win and the Idle animation have the last word over what the
    // base does.
    state = State::Win;
    if (engine::Animator* a = animator.get()) a->crossFade("Idle", 0.1f);
    StopRoutines();
}

void BossKnife::CharacterDestroy() {
    BossDeath(*this, BossDoor::Unlocks);
    StopRoutines();
    // The player is put back to Idle as well, which the wolverine's death does not do.
    if (BaseCharacter* p = player())
        if (engine::Animator* a = p->animator.get()) a->crossFade("Idle", 0.1f);
}

// The numbering runs against the order of the blows: "Attack2" is the close one and "Attack1" the
// far one.
void BossWolverine::MelleAttack() {
    if (engine::Animator* a = animator.get()) a->crossFade("Attack2", 0.1f);
}

void BossWolverine::RangeAttack() {
    if (engine::Animator* a = animator.get()) a->crossFade("Attack1", 0.1f);
}

void BossWolverine::CreateBullet() { ThrowOne(0); }

void BossWolverine::OnTargetDeath() {
    StandIdle();
    StopRoutines();
    EnemyController::OnTargetDeath();
}

void BossWolverine::CharacterDestroy() {
    BossDeath(*this, BossDoor::Unlocks);
    if (auto* rearm = getComponent<ObjectEnableCollider>()) rearm->setEnabled(false);
    StopRoutines();
}
