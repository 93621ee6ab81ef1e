#pragma once
// Where the menus ask the HUD (UIController) for something. In a scene without a HUD (tests and
// tools that run a menu alone) the messages are logged instead, so that a headless run still
// tells what the player would have been shown.
#include <string_view>

namespace hud {

// UIController::PopupError(message).
void PopupError(std::string_view message);
// UIController::popupNoVariableAds shown: no rewarded advertisement is ready.
void ShowNoVariableAds();
// UIController::panelIngame shown again, as the shop closes.
void ShowPanelIngame();
// UIController::UpdateMoney(): the balance on the HUD.
void UpdateMoney();

}  // namespace hud
