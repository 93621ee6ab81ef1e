#pragma once
// The more-games list screen ("Popup/PopupMoreGames"), a popup of the SDK central component:
// the stored more-games list (SDKManager::loadMoreGame, read again at every show) as a grid of
// MoreGameItem cards made from `itemTemplate` under `listRoot`, `columns` to a row, each
// `cellSize` apart from the top left, at most `maxShown` of them. Cards are made once and
// reused. With an empty list it shows `txtEmpty` instead. Open it with
//     GamePlugins::PopupManager::Instance()->showPopup<PopupMoreGames>();
#include <string_view>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/template.h"
#include "engine/math/vec.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "sdk/services/more_game_item.h"
#include "sdk/ui/base_popup.h"

namespace mygame::sdk {

class PopupMoreGames : public GamePlugins::BasePopup {
public:
    using Super = GamePlugins::BasePopup;
    static constexpr std::string_view popupName = "PopupMoreGames";

    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Transform> listRoot;
    engine::ResourceRef<engine::Template> itemTemplate;
    engine::Ref<engine::GameObject> txtEmpty;
    engine::Sprite spGameDef;
    int columns = 2;
    engine::Vec2 cellSize{440, 300};
    int maxShown = 8;

    static void reflect(engine::Fields<PopupMoreGames>& f) {
        f("btnClose", &PopupMoreGames::btnClose, {.about = "closes the list"})(
            "listRoot", &PopupMoreGames::listRoot, {.about = "where the cards go; the first at its top left"})(
            "itemTemplate", &PopupMoreGames::itemTemplate, {.about = "one card, with a MoreGameItem on its root"})(
            "txtEmpty", &PopupMoreGames::txtEmpty, {.about = "shown instead of the cards when the list is empty"})(
            "spGameDef", &PopupMoreGames::spGameDef, {.about = "the placeholder icon until a picture arrives"})(
            "columns", &PopupMoreGames::columns, {.min = 1, .max = 6, .about = "cards in a row"})(
            "cellSize", &PopupMoreGames::cellSize, {.unit = "canvas units", .about = "distance between cards"})(
            "maxShown", &PopupMoreGames::maxShown, {.min = 1, .max = 24, .about = "cards shown at most"});
    }

    // The cards made so far, in list order; those past the list are hidden.
    const std::vector<engine::Ref<MoreGameItem>>& items() const { return items_; }

    void onShowPopup() override;

protected:
    void awake() override;

private:
    MoreGameItem* item(size_t index);

    std::vector<engine::Ref<MoreGameItem>> items_;
};

}  // namespace mygame::sdk
