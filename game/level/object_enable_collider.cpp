/*
 * Enabling starts an endless coroutine that switches the listed colliders on, waits one period,
 * switches them off and loops straight round.
 */
#include "game/level/object_enable_collider.h"

using namespace engine;

void ObjectEnableCollider::onEnable() { startCoroutine(Rearm()); }

Co ObjectEnableCollider::Rearm() {
    for (;;) {
        SwitchColliders(true);
        co_await wait(timeReserEnableCollider);
        SwitchColliders(false);
    }
}

void ObjectEnableCollider::SwitchColliders(bool on) {
    for (const auto& c : colliderObject)
        if (Collider* collider = c.get()) collider->setEnabled(on);
}
