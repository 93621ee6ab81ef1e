#include "apps/common/register_types.h"

#include "engine/anim/register.h"
#include "engine/audio/register.h"
#include "engine/fx/register.h"
#include "engine/nav/nav_types.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/render_system.h"
#include "engine/ui/ui_system.h"
#include "game/enemies/enemy_types.h"
#include "game/flow/flow_types.h"
#include "game/level/level_types.h"
#include "game/player/player_types.h"
#include "game/ui/game_ui_types.h"
#include "sdk/ads/open_ads_types.h"
#include "sdk/services/splash_loading_ctr.h"
#include "sdk/ui/sdk_ui_types.h"

namespace apps {

void registerAllTypes() {
    engine::registerPhysicsTypes();
    engine::registerNavTypes();
    engine::registerAnimTypes();
    engine::registerAudioTypes();
    engine::registerFxTypes();
    engine::registerUiTypes();
    engine::registerRenderTypes();
    game::registerFlowTypes();
    game::registerLevelTypes();
    game::registerPlayerTypes();
    game::registerEnemyTypes();
    game::registerGameUiTypes();
    GamePlugins::registerSdkUiTypes();
    mygame::sdk::registerSplashTypes();
    mygame::sdk::registerOpenAdsTypes();
}

}  // namespace apps
