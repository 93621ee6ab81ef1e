#include "game/ui/game_ui_types.h"

#include "game/ui/upgrade_menu.h"

namespace game {

void registerGameUiTypes() { engine::ClassRegistry::add<UpgradeMenu>("UpgradeMenu"); }

}  // namespace game
