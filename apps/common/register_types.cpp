/*
 * Builds the full registration on top of registerEngineTypes: the engine's types go first, then
 * the game's modules, then the SDK's. Content that names a type from one of these modules depends
 * on its call here.
 */
#include "apps/common/register_types.h"

#include "apps/common/register_engine_types.h"
#include "game/enemies/enemy_types.h"
#include "game/flow/flow_types.h"
#include "game/level/level_types.h"
#include "game/player/player_types.h"
#include "game/ui/game_ui_types.h"
#include "sdk/ads/open_ads_types.h"
#include "sdk/services/services_types.h"
#include "sdk/ui/sdk_ui_types.h"

namespace apps {

void registerAllTypes() {
    registerEngineTypes();
    game::registerFlowTypes();
    game::registerLevelTypes();
    game::registerPlayerTypes();
    game::registerEnemyTypes();
    game::registerGameUiTypes();
    GamePlugins::registerSdkUiTypes();
    mygame::sdk::registerOpenAdsTypes();
    mygame::sdk::registerServicesTypes();
}

}  // namespace apps
