/*
 * Holds the runner idle until the game leaves its Ready stage, then hands it to one coroutine that
 * steers it at the player. The run ends either inside that coroutine, on reaching the player, or
 * in CharacterDestroy, which adds the blast and the money.
 */
#include "game/enemies/enemy_bonus.h"

#include "engine/core/world.h"
#include "game/enemies/enemy_projectile.h"
#include "game/enemies/game_over.h"

void EnemyBonusController::awake() {
    Super::awake();
    if (engine::NavMeshAgent* agent = pathfinder.get())
        agent->setSpeed(speedMovement + world().random().range(0.f, kMaxExtraSpeed));
}

void EnemyBonusController::start() {
    Super::start();
    state = State::Idle;
}

void EnemyBonusController::update() {
    GameManager* gm = GameManager::Instance();
    // isStartGame is a latch: update polls until the manager exists and the stage has changed,
    // then starts the chase exactly once.
    if (!isStartGame || !gm || gm->gameStage == GameStage::Ready) return;
    isStartGame = false;
    startCoroutine(MoveRandom());
}

engine::Co EnemyBonusController::MoveRandom() {
    for (;;) {
        GameManager* gm = GameManager::Instance();
        // Leaving here is final, because the latch in update is already spent and nothing restarts
        // the routine.
        if (!hasTarget || !gm || gm->gameStage != GameStage::Start) co_return;
        // timeLeft begins at 0, so the first step acts at once. After that, at 50 frames a second
        // each step takes off 0.02, so the branch below runs about every five steps, or half a
        // second. The reach test sits in that branch and can notice an arrival that much late.
        timeLeft -= world().time().deltaTime;
        engine::NavMeshAgent* agent = pathfinder.get();
        if (timeLeft <= 0) {
            if (state == State::Die) {
                if (agent) agent->setSpeed(0);
                co_return;
            }
            if (engine::Animator* a = animator.get()) a->play("Run");
            if (engine::Transform* target = playerTarget.get(); agent && target) agent->setDestination(target->position());
            if (!isDead && DistanceToPlayer() <= kReachDistance) {
                // Destroys the object directly instead of through CharacterDestroy, which is why
                // no blast or money follows.
                world().destroy(&gameObject());
                co_return;
            }
            timeLeft = kStepSeconds;
        } else if (state == State::Die || GameIsOver()) {
            if (agent) agent->setSpeed(0);
            co_return;
        }
        co_await engine::wait(kStepSeconds);
    }
}

void EnemyBonusController::CharacterDestroy() {
    EnemyController::CharacterDestroy();
    DropMoneyByChance();
    isDead = true;
    state = State::Die;
    PlayEnemySound(kExplosionSound);
    const engine::Vec3 at = transform().position();
    if (const engine::Template* t = bombExplotion.get(world().resources())) {
        // The blast is an object of its own, so it outlasts the runner destroyed at the end of
        // this method.
        engine::GameObject* blast = world().instantiate(*t, {at.x, kExplosionHeight, at.z}, engine::Quat::identity());
        blast->transform().setLocalScale(engine::Vec3{kExplosionScale, kExplosionScale, kExplosionScale});
    }
    Die(1);
    world().destroy(&gameObject());
}
