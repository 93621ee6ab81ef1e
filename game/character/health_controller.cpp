/*
 * Takes damage off the hit points and announces death through `deadEvent`.
 */
#include "game/character/health_controller.h"

uint32_t HealthController::AddDeadListener(engine::Component& owner, std::function<void()> handler) {
    // The reference is tested at each call, so a dead owner's listener stays registered but does
    // nothing.
    return deadEvent.addListener([alive = engine::Ref<engine::Component>(&owner), handler = std::move(handler)] {
        if (alive) handler();
    });
}

void HealthController::TakeHit(float damage, engine::Collider*) { TakeDamage(damage); }

void HealthController::TakeDamage(float damage) {
    currentsValue -= damage;
    if (currentsValue > 0) return;
    // Set before the event, so listeners read 0 and not a negative rest.
    currentsValue = 0;
    deadEvent.invoke();
}
