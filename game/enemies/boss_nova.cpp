/*
 * Until the game is over, each update goes through CheckDistanceAttack, which turns the boss to a
 * player in range and fires from positionAttack through CharacterAttack.
 */
#include "game/enemies/boss_nova.h"

#include "game/enemies/boss_death.h"
#include "game/enemies/game_over.h"

void BossNova::start() {
    CharacterIdle();
    Super::start();
}

void BossNova::update() {
    if (!GameIsOver()) CheckDistanceAttack();
}

void BossNova::CheckDistanceAttack() {
    if (!PlayerWithinFov() || isDead) return;
    state = State::Attack;
    FacePlayer();
    CharacterAttack();
}

void BossNova::CharacterAttack() { Attack(positionAttack, nullptr); }

void BossNova::CharacterDestroy() { BossDeath(*this, BossDoor::Unlocks); }
