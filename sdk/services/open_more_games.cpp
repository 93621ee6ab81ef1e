/*
 * Connects a button's clicks to the more-games popup. start() adds one listener, a click goes on
 * to open() unless the `unlessActive` object is active, and onDestroy() takes the listener off
 * again.
 */
#include "sdk/services/open_more_games.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "sdk/services/popup_more_games.h"
#include "sdk/services/sdk_manager.h"
#include "sdk/ui/popup_manager.h"

namespace mygame::sdk {

bool OpenMoreGames::open() {
    if (SDKManager::loadMoreGame().empty()) {
        engine::log::info("mysdk: more games list is empty, nothing to open");
        return false;
    }
    GamePlugins::PopupManager* manager = GamePlugins::PopupManager::Instance();
    return manager && manager->showPopup<PopupMoreGames>();
}

void OpenMoreGames::start() {
    if (!button) return;
    // Kept apart from `button`, so onDestroy() removes the listener from the button that got it,
    // even if the field changes later.
    bound_ = button;
    clickToken_ = bound_->onClick.addListener([this] {
        if (unlessActive && unlessActive->activeInHierarchy()) return;
        open();
    });
}

void OpenMoreGames::onDestroy() {
    if (bound_) bound_->onClick.removeListener(clickToken_);
}

}  // namespace mygame::sdk
