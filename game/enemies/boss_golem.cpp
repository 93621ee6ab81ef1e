/*
 * Runs the golem's fight as coroutines that hand over to one another. CheckDistance waits for the
 * player to come within fovDistance and starts ChaseBehavior, which starts AttackBehavior when its
 * time is up, which starts the next chase. cor_Chase and cor_Attack hold the handles, so
 * StopRoutines can break the cycle in either phase. Contact damage runs beside it, gated by
 * isCheckAttack.
 */
#include "game/enemies/boss_golem.h"

#include "engine/core/world.h"
#include "game/enemies/boss_death.h"
#include "game/enemies/enemy_projectile.h"
#include "game/enemies/game_over.h"
#include "game/flow/audio_manager.h"
#include "game/level/object_enable_collider.h"

void BossGolem::awake() {
    Super::awake();
    speed = speedMovement + world().random().range(kMinExtraSpeed, kMaxExtraSpeed);
    if (engine::NavMeshAgent* agent = pathfinder.get()) agent->setSpeed(speed);
}

void BossGolem::start() {
    Super::start();
    state = State::Idle;
    CharacterIdle();
    CharacterMove();
}

void BossGolem::CharacterMove() { startCoroutine(CheckDistance()); }

engine::Co BossGolem::CheckDistance() {
    while (hasTarget && !isDead && !GameIsOver()) {
        engine::Transform* target = playerTarget.get();
        if (target && (target->position() - transform().position()).length() <= fovDistance) {
            cor_Chase = startCoroutine(ChaseBehavior());
            if (engine::Animator* a = animator.get()) a->crossFade("Run", 0.1f);
            co_return;
        }
        co_await engine::nextFrame();
    }
}

engine::Co BossGolem::ChaseBehavior() {
    float timer = timeDelayAttack;
    // AttackBehavior leaves the agent at speed 0, so without a new speed here the golem would
    // stand still after its first lunge.
    if (engine::NavMeshAgent* agent = pathfinder.get())
        agent->setSpeed(speedMovement + world().random().range(kMinExtraSpeed, kMaxExtraSpeed));
    // The timer is tested before it is lowered, so even a timeDelayAttack of 0 gives one frame of
    // chase.
    while (hasTarget && timer >= 0) {
        timer -= world().time().deltaTime;
        // Leaving here skips the start of AttackBehavior below, which ends the cycle.
        if (isDead || GameIsOver()) co_return;
        state = State::Run;
        engine::NavMeshAgent* agent = pathfinder.get();
        if (engine::Transform* target = playerTarget.get(); agent && target) agent->setDestination(target->position());
        co_await engine::nextFrame();
    }
    cor_Attack = startCoroutine(AttackBehavior());
}

engine::Co BossGolem::AttackBehavior() {
    if (engine::NavMeshAgent* agent = pathfinder.get()) agent->setSpeed(0);
    engine::Transform* target = playerTarget.get();
    // Near or far is settled once, before the wind-up; a missing target counts as near.
    const bool far = target && (target->position() - transform().position()).length() > kReach;
    static constexpr const char* kBlows[] = {"Attack0", "Attack1", "Attack2"};
    const char* blow = far ? "Skill" : kBlows[world().random().range(0, 3)];
    if (engine::Animator* a = animator.get()) a->play(blow);
    float windUp = far ? kWindUp : 0;
    // A near blow starts at 0 and so still spends one frame here, turning to the player.
    while (windUp >= 0) {
        windUp -= world().time().deltaTime;
        FacePlayer();
        co_await engine::nextFrame();
    }
    if (engine::ParticleSystem* fx = dashFx.get()) fx->play();
    // The player's position is read after the wind-up, so the lunge goes to where they stand now,
    // not where they stood when the blow was chosen.
    if (engine::Transform* t = playerTarget.get()) engine::tween::move(transform(), t->position(), kLungeSeconds);
    // Longer than the 0.25 second lunge, so the tween has ended before the agent steers again.
    co_await engine::wait(kPauseAfterLunge);
    cor_Chase = startCoroutine(ChaseBehavior());
}

engine::Co BossGolem::ResetAttack() {
    co_await engine::wait(kContactCooldown);
    isCheckAttack = false;
}

// The first touch sets isCheckAttack and ResetAttack clears it 0.5 seconds later: after a hit at
// 0, a touch at 0.3 is ignored and one at 0.6 hurts.
void BossGolem::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag("Player") || isCheckAttack) return;
    isCheckAttack = true;
    startCoroutine(ResetAttack());
    PlaySound(Sound::Hit);
    if (HealthController* h = healthController.get()) h->TakeDamage(damage);
}

void BossGolem::StopRoutines() {
    stopCoroutine(cor_Chase);
    stopCoroutine(cor_Attack);
}

void BossGolem::CharacterAttack() { StopRoutines(); }

void BossGolem::OnTargetDeath() {
    StandIdle();
    StopRoutines();
    Super::OnTargetDeath();
}

void BossGolem::CharacterDestroy() {
    BossDeath(*this, BossDoor::StaysLocked);
    if (auto* rearm = getComponent<ObjectEnableCollider>()) rearm->setEnabled(false);
    StopRoutines();
}
