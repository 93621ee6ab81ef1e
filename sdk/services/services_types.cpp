/*
 * Ties component classes to the names by which content refers to them. The strings are therefore
 * part of the content's format: renaming a class in C++ is harmless as long as its string stays
 * the same.
 */
#include "sdk/services/services_types.h"

#include "engine/core/reflect.h"
#include "sdk/services/list_other_game.h"
#include "sdk/services/more_game_item.h"
#include "sdk/services/open_more_games.h"
#include "sdk/services/popup_more_games.h"
#include "sdk/services/promo_game.h"
#include "sdk/services/splash_loading_ctr.h"
#include "sdk/services/update_game_controller.h"
#include "sdk/services/wrapper_bt_other_game.h"

namespace mygame::sdk {

void registerPromoTypes() {
    engine::ClassRegistry::add<PromoGame>("PromoGame");
    engine::ClassRegistry::add<WrapperBtOtherGame>("WrapperBtOtherGame");
    engine::ClassRegistry::add<ListOtherGame>("ListOtherGame");
    engine::ClassRegistry::add<MoreGameItem>("MoreGameItem");
    engine::ClassRegistry::add<PopupMoreGames>("PopupMoreGames");
    engine::ClassRegistry::add<OpenMoreGames>("OpenMoreGames");
}

// Includes the promotion views, so one call covers both groups. SplashLoadingCtr::create() looks
// for its component on an object built from a template, which is why that class has to be
// registered.
void registerServicesTypes() {
    registerPromoTypes();
    engine::ClassRegistry::add<SplashLoadingCtr>("SplashLoadingCtr");
    engine::ClassRegistry::add<UpdateGameController>("UpdateGameController");
}

}  // namespace mygame::sdk
