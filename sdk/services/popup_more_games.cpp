/*
 * Fills a popup with one card for each stored game it shows. Every show reads the list again, gets
 * its cards from item() and hides those left over from a longer list. A card's index in items_
 * decides both its game and its grid cell.
 */
#include "sdk/services/popup_more_games.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "sdk/services/sdk_manager.h"

namespace mygame::sdk {

void PopupMoreGames::awake() {
    Super::awake();
    engine::Ref<PopupMoreGames> self(this);
    if (btnClose) btnClose->onClick.addListener([self] {
        if (PopupMoreGames* p = self.get()) p->OnCloseClick();
    });
}

MoreGameItem* PopupMoreGames::item(size_t index) {
    // Makes every missing card up to `index`, so items_ has no gaps. Answers null when the
    // template, the list root or the card's MoreGameItem is missing.
    while (items_.size() <= index) {
        const engine::Template* card = itemTemplate.get(world().resources());
        if (!card || !listRoot) {
            engine::log::error("mysdk: PopupMoreGames has no card template or list root");
            return nullptr;
        }
        engine::GameObject* object = world().instantiate(*card, listRoot.get());
        auto* made = object->getComponent<MoreGameItem>();
        if (!made) {
            engine::log::error("mysdk: " + itemTemplate.path() + " holds no MoreGameItem");
            // The object already sits under listRoot; left there, each further show would add
            // another stray one.
            world().destroy(object);
            return nullptr;
        }
        const int perRow = std::max(1, columns);
        const int column = static_cast<int>(items_.size()) % perRow;
        // With 2 columns and cells of 440 x 300, index 3 gets column 1 and row 1, so it lands at
        // (440, -300); y is negative because rows run downwards.
        const int row = static_cast<int>(items_.size()) / perRow;
        if (auto* rect = object->getComponent<engine::RectTransform>())
            rect->anchoredPosition = {cellSize.x * static_cast<float>(column), -cellSize.y * static_cast<float>(row)};
        items_.push_back(made);
    }
    return items_[index].get();
}

void PopupMoreGames::onShowPopup() {
    Super::onShowPopup();
    std::vector<MoreGameOb> games = SDKManager::loadMoreGame();
    // The lower bound of 1 comes before the cast, as a negative maxShown would turn into a huge
    // size_t.
    const size_t shown = std::min(games.size(), static_cast<size_t>(std::max(1, maxShown)));
    if (games.size() > shown)
        engine::log::info("mysdk: PopupMoreGames shows " + std::to_string(shown) + " of " + std::to_string(games.size()));
    if (txtEmpty) txtEmpty->setActive(games.empty());
    for (size_t i = 0; i < shown; ++i) {
        MoreGameItem* card = item(i);
        if (!card) break;
        // A reused card may still be hidden from an earlier, shorter list.
        card->gameObject().setActive(true);
        card->show(games[i], spGameDef);
    }
    for (size_t i = shown; i < items_.size(); ++i)
        if (items_[i]) items_[i]->gameObject().setActive(false);
}

}  // namespace mygame::sdk
