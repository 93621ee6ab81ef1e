/*
 * Shows the update prompt and carries out the player's choice. showUpdate() filters by version,
 * has the popup manager create the popup, and then fills it through setup(). The status in the
 * stored info decides both which buttons appear and whether updating closes the popup.
 */
#include "sdk/services/update_game_controller.h"

#include "engine/core/world.h"
#include "sdk/plugin/game_helper.h"
#include "sdk/services/sdk_manager.h"
#include "sdk/ui/popup_manager.h"

namespace mygame::sdk {

using plugin::Android::GameHelper;

// Returns null when the version is 26 or lower, when there is no popup manager, or when the
// manager gives no popup.
UpdateGameController* UpdateGameController::showUpdate(const UpdatePromptInfo& prompt) {
    if (prompt.version <= SDKManager::kAppVersion) return nullptr;
    auto* manager = GamePlugins::PopupManager::Instance();
    if (!manager) return nullptr;
    auto* popup = manager->showPopup<UpdateGameController>();
    if (popup) popup->setup(prompt);
    return popup;
}

void UpdateGameController::awake() {
    BasePopup::awake();
    engine::Ref<UpdateGameController> self(this);
    // Buttons missing from the content are skipped, and the handle makes a click after the popup's
    // destruction do nothing.
    auto on = [self](const engine::Ref<engine::Button>& button, void (*act)(UpdateGameController&)) {
        if (button) button->onClick.addListener([self, act] {
            if (UpdateGameController* p = self.get()) act(*p);
        });
    };
    on(btnUpdate, [](UpdateGameController& p) { p.onClickUpdate(); });
    on(btnClose, [](UpdateGameController& p) { p.OnCloseClick(); });
    on(btnQuit, [](UpdateGameController& p) { p.world().requestQuit(); });
}

void UpdateGameController::setup(const UpdatePromptInfo& prompt) {
    info = prompt;
    // Close and quit are exclusive: status 2 offers quit, any other status offers close.
    const bool forced = prompt.status == 2;
    if (btnClose) btnClose->gameObject().setActive(!forced);
    if (btnQuit) btnQuit->gameObject().setActive(forced);
    if (txtTitle && prompt.title.size() >= kMinTextLength) txtTitle->setText(prompt.title);
    if (txtDes && prompt.des.size() >= kMinTextLength) txtDes->setText(prompt.des);
}

void UpdateGameController::onClickUpdate() {
    // Only status 1 closes here; a forced prompt stays up when the player comes back from the
    // store without updating.
    if (info.status == 1) OnCloseClick();
    // A link under 4 bytes counts as absent, and the store page of gameid opens instead.
    if (info.link.size() >= kMinTextLength) GameHelper::gotoLink(info.link);
    else GameHelper::gotoStore(info.gameid);
}

}  // namespace mygame::sdk
