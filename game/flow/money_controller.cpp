/*
 * Starts the coin effect and hides the drop on every enable, tolerating a missing effect, mesh or
 * collider.
 */
#include "game/flow/money_controller.h"

void MoneyController::onEnable() {
    meshRenderer = getComponent<engine::MeshRenderer>();
    collider = getComponent<engine::Collider>();
    if (MoneyFx* fx = getComponent<MoneyFx>()) fx->PlayFx();
    if (engine::MeshRenderer* mesh = meshRenderer.get()) mesh->setEnabled(false);
    if (engine::Collider* c = collider.get()) c->setEnabled(false);
}
