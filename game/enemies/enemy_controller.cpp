/*
 * Carries an enemy from its scaled stats to its death. The starting steps settle the stats and
 * then call Init, which fills the hit points and ties the enemy to the player. TakeDamage and the
 * hazard trigger both end in deadEvent, while the visible part of dying sits in CharacterDestroy
 * and CommonDeath. Attacks pass through canAttack and state, and the helpers for distance and
 * direction read playerTarget afresh at each call, so they cope with a player that is gone.
 */
#include "game/enemies/enemy_controller.h"

#include <limits>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/character/gun.h"
#include "game/enemies/game_over.h"
#include "game/enemies/player_of_scene.h"
#include "game/flow/create_controller.h"
#include "game/flow/game_manager.h"
#include "game/flow/hit_feedback.h"
#include "game/save/config_level_of_difficult.h"
#include "game/save/upgrade_info_enemy_when_reset_level.h"

namespace {
// The camera's jolt when an enemy dies.
constexpr float kShakeSeconds = 0.075f, kShakeStrength = 0.25f, kShakeRandomness = 90;
constexpr int kShakeVibrato = 10;
// The money drop: a draw from 0 to 3 that must come out as this.
constexpr int kMoneyDrawRange = 4, kMoneyDrawHit = 2;
}  // namespace

void EnemyController::awake() {
    ConfigLevelOfDifficult::GetInfoConfigFirebase(damage, maxValue, speedMovement, speedBullet);
    Super::awake();
}

void EnemyController::start() {
    // Has to come before Init, which copies maxValue into currentsValue; growth applied afterwards
    // would leave the enemy starting below its full hit points.
    UpgradeInfoEnemyWhenResetLevel::UpgradeInfoEnemy(damage, maxValue, speedMovement, speedBullet);
    Init();
    Super::start();
}

void EnemyController::Init() {
    state = State::Idle;
    currentsValue = maxValue;
    m_MainCamera = engine::Camera::main();
    BaseCharacter* found = PlayerOfScene();
    // Without a player the enemy keeps its full hit points and camera but gets no death listener
    // and no target scan from this call.
    if (!found) return;
    player_ = found;
    playerTarget = &found->transform();
    healthController = found;
    found->AddDeadListener(*this, [this] { OnTargetDeath(); });
    if (auto* capsule = found->getComponent<engine::CapsuleCollider>()) targetColRadius = capsule->radius();
    startCoroutine(FindTargetsWithDelay(kTargetScanPeriod));
}

void EnemyController::TakeDamage(float _damage) {
    // Taken before the subtraction, so the killing blow still counts as felt. With 3 points left,
    // a blow of 5 gives -2: it is reported as a kill, and the value is then put back to 0.
    const bool wasAlive = currentsValue > 0;
    currentsValue -= _damage;
    if (engine::Image* bar = healthImg.get()) bar->fillAmount = currentsValue / maxValue;
    // A blow on a body already down shows nothing: it was felt, and stopped time, once.
    if (wasAlive) ReportEnemyHit(gameObject(), _damage, currentsValue <= 0);
    if (currentsValue > 0) {
        Flinch();
        return;
    }
    currentsValue = 0;
    deadEvent.invoke();
}

void EnemyController::Attack(std::span<const engine::Ref<engine::Transform>>, engine::Transform*) {
    if (!canAttack || state != State::Attack) return;
    // Cleared at once so that calls in the following frames return above until DelayTimeAttack has
    // run its course.
    canAttack = false;
    if (engine::Animator* a = animator.get()) a->crossFade("Shot", 0.1f);
    startCoroutine(DelayShot());
    startCoroutine(DelayTimeAttack());
}

engine::Co EnemyController::DelayShot() {
    co_await engine::wait(kShotDelay);
    FireCurrentGun();
}

void EnemyController::FireCurrentGun() {
    // An unarmed enemy (its holder found no gun model, which was logged then) stays silent.
    if (Gun* gun = currentGun.get()) gun->Shot(nameCheckBullet, positionAttack, nullptr);
}

// Here timeDelayAttack is a moment on the world clock, not a length of time. Both sides of the
// range test are squared, which spares a root: with a limit of 2, a distance of 1.4 gives 1.96 and
// passes, while 1.5 gives 2.25 and fails. Height counts towards the distance.
bool EnemyController::BlowReady(float rangeSquared) const {
    const engine::Transform* target = playerTarget.get();
    if (world().time().time <= timeDelayAttack || !target) return false;
    return (target->position() - transform().position()).lengthSquared() < rangeSquared;
}

bool EnemyController::PlayerInSight() const {
    const engine::Transform* target = playerTarget.get();
    return target && (target->position() - transform().position()).length() <= fovDistance && !visibleTargets.empty();
}

float EnemyController::DistanceToPlayer() const {
    const engine::Transform* target = playerTarget.get();
    // Infinity makes a missing player fail a "near enough" test against a finite range without a
    // separate null check by the caller.
    if (!target) return std::numeric_limits<float>::infinity();
    return (target->position() - transform().position()).length();
}

void EnemyController::DropMoneyByChance() {
    if (world().random().range(0, kMoneyDrawRange) == kMoneyDrawHit) CreateMoneyPickup(transform().position());
}

engine::Vec3 EnemyController::FlatToPlayer() const {
    const engine::Transform* target = playerTarget.get();
    if (!target) return {};
    engine::Vec3 d = target->position() - transform().position();
    // Height goes before normalizing, so the result keeps unit length on the ground: an offset of
    // (3, 5, 4) becomes (0.6, 0, 0.8).
    d.y = 0;
    return d.normalized();
}

void EnemyController::ShootAtPlayer() {
    FacePlayer();
    if (engine::Animator* a = animator.get()) a->crossFade("Shot", 0.1f);
    startCoroutine(DelayShot());
    startCoroutine(DelayTimeAttack());
}

void EnemyController::StandIdle() {
    state = State::Idle;
    if (engine::Animator* a = animator.get()) a->play("Idle");
}

void EnemyController::FacePlayer() {
    const engine::Vec3 d = FlatToPlayer();
    // A zero vector, from a missing player or one straight above or below, gives no direction to
    // face, so the enemy keeps its present one.
    if (d.lengthSquared() > 0) transform().setForward(d);
}

void EnemyController::CharacterIdle() {
    if (engine::Animator* a = animator.get()) a->crossFade("Idle", 0.25f);
}

void EnemyController::OnTargetDeath() {
    hasTarget = false;
    state = State::Idle;
    if (BaseCharacter* p = player_.get()) p->state = State::Die;
    if (GameManager* gm = GameManager::Instance()) gm->gameStage = GameStage::GameOver;
}

void EnemyController::CharacterDestroy() {
    if (engine::Image* bar = healthImg.get())
        if (engine::Transform* holder = bar->transform().parent()) holder->gameObject().setActive(false);
    if (engine::Transform* icon = targetIcon.get()) icon->gameObject().setActive(false);
    // The body stays in the world until its delayed removal, so its collider must go now or it
    // would still be struck.
    if (engine::Collider* c = colliderObj.get()) c->setEnabled(false);
    if (engine::Camera* cam = m_MainCamera.get())
        engine::tween::shakePosition(cam->transform(), kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness,
                                     false);
}

void EnemyController::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag("Obstacle") || isDead) return;
    // Set before the event, so touching a second obstacle during the death does not announce it
    // again.
    isDead = true;
    // Through the death notification, not the destroy step alone, so that whoever counts deaths
    // (the wave spawner) hears of this one too.
    currentsValue = 0;
    deadEvent.invoke();
}

void EnemyController::CommonDeath(float destroyDelay) {
    // The class name is needed: enemies override CharacterDestroy to call CommonDeath, and a
    // virtual call here would come straight back and recurse without end.
    EnemyController::CharacterDestroy();
    DropMoneyByChance();
    state = State::Die;
    isDead = true;
    Die(Sound::EnemyDeath);
    world().destroy(&gameObject(), destroyDelay);
}

void EnemyController::CreateMoneyPickup(engine::Vec3 at) {
    if (CreateController* create = CreateController::Instance()) create->CreateMoney(at);
}
