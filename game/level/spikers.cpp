/*
 * The roller travels along its pivot's negative right axis until it touches a block, the player or
 * an enemy, then returns to its start and sets off again.
 */
#include "game/level/spikers.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

using namespace engine;

void Spikers::onEnable() {
    // The reset deactivates and activates the roller: the start and the speed are taken once.
    if (!started_) {
        started_ = true;
        if (Transform* pivot = pivotTransform.get()) posSpikes = pivot->position();
        // The bonus is added to speed itself, so repeating this would build up: speed 4 with a
        // bonus of 2 gives 4 to 6 once.
        speed += world().random().range(0.f, bonusRandomSpeed);
    }
    StartSpinning();
}

void Spikers::update() {
    Transform* pivot = pivotTransform.get();
    if (!pivot) return;
    pivot->setPosition(pivot->position() - pivot->right() * (speed * world().time().deltaTime));
}

void Spikers::onTriggerEnter(Collider& other) {
    if (!other.compareTag("Block") && !other.compareTag("Player") && !other.compareTag("Enemy")) return;
    gameObject().setActive(false);
    // The move home comes before reactivation, so onEnable runs with the pivot already at its
    // start.
    if (Transform* pivot = pivotTransform.get()) pivot->setPosition(posSpikes);
    gameObject().setActive(true);
}
