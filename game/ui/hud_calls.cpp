#include "game/ui/hud_calls.h"

#include <string>

#include "engine/core/log.h"

namespace hud {

void PopupError(std::string_view message) { engine::log::info("PopupError: " + std::string(message)); }

void ShowNoVariableAds() { engine::log::info("popupNoVariableAds"); }

void ShowPanelIngame() {
    // UIController::Instance()->panelIngame->setActive(true) once the HUD controller exists.
}

void UpdateMoney() {
    // UIController::Instance()->UpdateMoney() once the HUD controller exists.
}

}  // namespace hud
