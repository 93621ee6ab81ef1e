/*
 * The player's first touch latches isMoveSpike and tweens the listed spikes upward.
 */
#include "game/level/obstacle_saw.h"

#include "engine/physics/collider.h"
#include "engine/tween/tween.h"

using namespace engine;

void Obstacle1_Saw::onTriggerEnter(Collider& other) {
    if (isMoveSpike || !other.compareTag("Player")) return;
    isMoveSpike = true;
    // One shared target taken from the saw: with the saw at y 2, every spike ends at 3.
    float height = transform().position().y + 1;
    for (const auto& spike : listSpike)
        if (Transform* t = spike.get()) tween::moveY(*t, height, riseSeconds);
}
