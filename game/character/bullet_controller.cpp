/*
 * Flies forward every frame and switches itself off once StrikeOnEnter reports it spent, without a
 * hit sound.
 */
#include "game/character/bullet_controller.h"

#include "engine/core/game_object.h"
#include "game/character/projectile_hit.h"

void BulletController::update() { Move(engine::Vec3::forward()); }

void BulletController::onTriggerEnter(engine::Collider& other) {
    if (StrikeOnEnter(other, tagCheck, damage, false)) gameObject().setActive(false);
}
