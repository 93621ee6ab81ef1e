#include "game/ui/game_ui_types.h"

#include "game/ui/button_controller.h"
#include "game/ui/game_completed.h"
#include "game/ui/game_wait_continue.h"
#include "game/ui/loading_controller.h"
#include "game/ui/popup_controller.h"
#include "game/ui/setting_controller.h"
#include "game/ui/ui_controller.h"
#include "game/ui/upgrade_menu.h"

namespace game {

void registerGameUiTypes() {
    engine::ClassRegistry::add<UpgradeMenu>("UpgradeMenu");
    engine::ClassRegistry::add<UIController>("UIController");
    engine::ClassRegistry::add<SettingController>("SettingController");
    engine::ClassRegistry::add<ButtonController>("ButtonController");
    engine::ClassRegistry::add<PopupController>("PopupController");
    engine::ClassRegistry::add<LoadingController>("LoadingController");
    engine::ClassRegistry::add<GameCompleted>("GameCompleted");
    engine::ClassRegistry::add<GameWaitContinue>("GameWaitContinue");
}

}  // namespace game
