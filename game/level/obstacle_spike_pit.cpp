/*
 * The first enable starts a chain of tweens, each leg launching its reverse when it completes.
 */
#include "game/level/obstacle_spike_pit.h"

#include "engine/tween/tween.h"

using namespace engine;

void Obstacle13_SpikePit::onEnable() {
    if (started_) return;
    started_ = true;
    Slide(-1);
}

void Obstacle13_SpikePit::Slide(float direction) {
    Transform* plate = objMovement.get();
    if (!plate) return;
    // From x 4 with a range of 2, the plate runs between 4 and 2.
    tween::moveX(*plate, plate->position().x + direction * movementRange, movingTime)
        .setEase(Ease::InOutSine)
        .setDelay(timeDelayChange)
        .onComplete([this, direction] { Slide(-direction); });
}
