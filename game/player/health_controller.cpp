/*
 * Subtracts damage from the current value and fires deadEvent when nothing is left.
 */
#include "game/player/health_controller.h"

void HealthController::TakeHit(float damage, engine::Collider*) { TakeDamage(damage); }

void HealthController::TakeDamage(float damage) {
    currentsValue -= damage;
    if (currentsValue > 0) return;
    currentsValue = 0;
    deadEvent.invoke();
}
