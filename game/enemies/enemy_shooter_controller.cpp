/*
 * Tests range and sight every frame and tries to fire whenever both hold; the pace comes from
 * canAttack in the base Attack, which turns away the tries in between.
 */
#include "game/enemies/enemy_shooter_controller.h"

#include "game/enemies/game_over.h"

void EnemyShooterController::start() {
    CharacterIdle();
    Super::start();
}

void EnemyShooterController::update() { CheckDistanceAttack(); }

void EnemyShooterController::CheckDistanceAttack() {
    engine::Transform* target = playerTarget.get();
    if (GameIsOver() || isDead || !target) return;
    if ((target->position() - transform().position()).length() > fovDistance || visibleTargets.empty()) return;
    // Must come before CharacterAttack, since Attack returns at once in any other state.
    state = State::Attack;
    FacePlayer();
    CharacterAttack();
}

void EnemyShooterController::CharacterAttack() { Attack({}, nullptr); }

void EnemyShooterController::CharacterDestroy() { CommonDeath(kDestroyDelay); }
