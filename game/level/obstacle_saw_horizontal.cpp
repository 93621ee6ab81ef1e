/*
 * Two motions share one transform: update spins it about its own z axis each frame, while Move
 * chains tweens along x, each finished leg starting the opposite one.
 */
#include "game/level/obstacle_saw_horizontal.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

using namespace engine;

void Obstacle5_Saw_Horizontal_Movement::onEnable() {
    // The cycle chains itself for ever; starting it twice would make two cycles fight.
    if (started_ || !moving) return;
    started_ = true;
    Move(moveFromLeft ? 1.f : -1.f);
}

void Obstacle5_Saw_Horizontal_Movement::Move(float direction) {
    Transform& t = transform();
    // Each leg is measured from the present x: starting at 5 with a range of 3, the blade runs
    // between 5 and 8.
    tween::moveX(t, t.position().x + direction * movementRange, timeMove)
        .setEase(Ease::InOutQuad)
        .setDelay(turnPause)
        .onComplete([this, direction] { Move(-direction); });
}

void Obstacle5_Saw_Horizontal_Movement::update() {
    transform().rotate(Vec3{0, 0, spinDegreesPerSecond * world().time().deltaTime}, Space::Self);
}
