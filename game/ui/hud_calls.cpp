#include "game/ui/hud_calls.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/ui/hud_objects.h"
#include "game/ui/ui_controller.h"

namespace hud {
namespace {

// The scene's HUD, if it has one; looked up quietly, since menus also run without it.
UIController* sceneHud() {
    return engine::World::exists() ? engine::World::current().findFirst<UIController>() : nullptr;
}

}  // namespace

void PopupError(std::string_view message) {
    if (UIController* ui = sceneHud()) ui->PopupError(message);
    else engine::log::info("PopupError: " + std::string(message));
}

void ShowNoVariableAds() {
    if (UIController* ui = sceneHud()) setActive(ui->popupNoVariableAds, true);
    else engine::log::info("popupNoVariableAds");
}

void ShowPanelIngame() {
    if (UIController* ui = sceneHud()) setActive(ui->panelIngame, true);
}

void UpdateMoney() {
    if (UIController* ui = sceneHud()) ui->UpdateMoney();
}

}  // namespace hud
