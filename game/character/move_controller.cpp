/*
 * Scales a direction by speed and frame time: forward at speed 10 over 0.02 s is a step of 0.2.
 */
#include "game/character/move_controller.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"

void MoveController::Move(engine::Vec3 _direction) {
    transform().translate(_direction * speed * world().time().deltaTime, engine::Space::Self);
}

void BehavierController::Move(engine::Vec3 _direction) { MoveController::Move(_direction); }
