// SDKManager's more-games list: what the remote more-games list leaves, kept for the more-games
// screens.
#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "sdk/services/image_loader.h"
#include "sdk/services/more_game_icons.h"
#include "sdk/services/more_game_item.h"
#include "sdk/services/more_game_ob.h"
#include "sdk/services/promo_lists.h"
#include "sdk/services/sdk_manager.h"

namespace mygame::sdk {

// Replaces the whole stored list, then requests the icons from the same list in memory without
// parsing it back.
void SDKManager::saveMoreGame(const std::vector<MoreGameOb>& games) {
    engine::log::info("mysdk: Sdkmanager saveMoreGame");
    engine::Store::instance().setString("my_more_game_data_mem", writeMoreGames(games));
    fetchMoreGameIcons(games);
}

// start() also calls this with the stored list, so icons are requested again at each launch.
// Without an ImageLoader nothing happens, and entries with no icon are skipped. The null last
// argument means no one here waits for the picture.
void fetchMoreGameIcons(const std::vector<MoreGameOb>& games) {
    if (!ImageLoader::Instance) return;
    for (const MoreGameOb& g : games)
        if (!g.icon.empty())
            ImageLoader::Instance->loadImageTexture(g.icon, MoreGameItem::kIconSide, MoreGameItem::kIconSide, nullptr);
}

// A store without the entry hands parseMoreGames() an empty text.
std::vector<MoreGameOb> SDKManager::loadMoreGame() {
    return parseMoreGames(engine::Store::instance().getString("my_more_game_data_mem", ""));
}

}  // namespace mygame::sdk
