/*
 * Sets off the canister when a bullet enters its trigger, using the collider and camera that
 * onEnable looked up.
 */
#include "game/level/gas_controller.h"

#include "engine/core/world.h"
#include "engine/tween/tween.h"

using namespace engine;

void GasController::onEnable() {
    col = getComponent<Collider>();
    if (Collider* c = col.get()) m_Size = c->bounds().size;
    mainCamera = Camera::main();
}

void GasController::onTriggerEnter(Collider& other) {
    if (!other.compareTag("Bullet")) return;
    // Disabled first, so that more bullets during the second before the object is destroyed do not
    // set off the blast again.
    if (Collider* c = col.get()) c->setEnabled(false);
    if (ParticleSystem* fx = explosion.get()) fx->play();
    if (GameObject* area = blastArea.get()) area->setActive(true);
    if (Camera* camera = mainCamera.get())
        tween::shakePosition(camera->transform(), shakeSeconds, shakeStrength, shakeVibrato, shakeRandomness, true);
    world().destroy(&gameObject(), destroyDelay);
}
