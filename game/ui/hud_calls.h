#pragma once
// Where the menus ask the HUD (UIController) for something. The HUD controller is not in the
// game yet: until it is, these calls only log what the player would have been shown, so that
// headless runs still tell what happened. Each names the HUD operation it stands for.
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
