#include "game/enemies/enemy_knife_controller.h"

#include "engine/core/world.h"
#include "game/flow/audio_manager.h"
#include "game/flow/game_manager.h"

namespace {
constexpr int kStrikeSound = 8;

bool GameIsOver() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->gameStage == GameStage::GameOver;
}
}  // namespace

void EnemyKnifeController::awake() {
    Super::awake();
    speed = speedMovement + world().random().range(0.f, kExtraSpeed);
    if (engine::NavMeshAgent* agent = pathfinder.get()) agent->setSpeed(speed);
}

void EnemyKnifeController::start() {
    Super::start();
    state = State::Idle;
    CharacterMove();
}

void EnemyKnifeController::CharacterMove() { startCoroutine(UpdatePathFinder()); }

engine::Co EnemyKnifeController::UpdatePathFinder() {
    for (;;) {
        engine::NavMeshAgent* agent = pathfinder.get();
        if (!hasTarget) {
            if (GameIsOver()) {
                CharacterIdle();
                if (agent) agent->setSpeed(0);
            }
            co_return;
        }
        if (state == State::Die) {
            if (agent) agent->setSpeed(0);
            co_return;
        }
        engine::Transform* target = playerTarget.get();
        if (target && !isDead && !GameIsOver()) {
            const engine::Vec3 toPlayer = target->position() - transform().position();
            if (toPlayer.length() <= fovDistance) {
                const engine::Vec3 d = toPlayer.normalized();  // zero when the two stand together
                state = State::Run;
                if (agent) agent->setDestination(target->position() - d);
                if (engine::Animator* a = animator.get()) a->play("Run");
                CheckDistanceAttack();
            }
        }
        co_await engine::wait(kPathRefresh);
    }
}

void EnemyKnifeController::CheckDistanceAttack() {
    const double now = world().time().time;
    engine::Transform* target = playerTarget.get();
    if (now <= timeDelayAttack || !target) return;
    if ((target->position() - transform().position()).lengthSquared() >= kBlowRangeSquared) return;
    timeDelayAttack = static_cast<float>(now) + timeBetweenAttacks;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(kStrikeSound);
    if (engine::Animator* a = animator.get()) a->crossFade("Attack", 0.1f);
    if (HealthController* h = healthController.get()) h->TakeDamage(damage);
}

void EnemyKnifeController::CharacterDestroy() { CommonDeath(kDestroyDelay); }
