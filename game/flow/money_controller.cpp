#include "game/flow/money_controller.h"

#include "game/ui/fxd_money.h"

void MoneyController::onEnable() {
    meshRenderer = getComponent<engine::MeshRenderer>();
    collider = getComponent<engine::Collider>();
    if (FXD_Money* fx = getComponent<FXD_Money>()) fx->PlayFx();
    if (engine::MeshRenderer* mesh = meshRenderer.get()) mesh->setEnabled(false);
    if (engine::Collider* c = collider.get()) c->setEnabled(false);
}
