#pragma once
// The promotion row of the between-levels menu: up to three promoted apps, the next ones of the
// rotation each time it is enabled; hidden when there is nothing to promote.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "engine/ui/sprite.h"
#include "sdk/services/promo_game.h"

namespace mygame::sdk {

class ListOtherGame : public engine::Component {
public:
    static constexpr int kSlots = 3;

    engine::Ref<engine::GameObject> obList;
    engine::Sprite spGameDef;
    std::vector<engine::Ref<PromoGame>> listGames;

    static void reflect(engine::Fields<ListOtherGame>& f) {
        f("obList", &ListOtherGame::obList, {.about = "the row's container, hidden with nothing to promote"})(
            "spGameDef", &ListOtherGame::spGameDef, {.about = "the placeholder icon until a picture arrives"})(
            "listGames", &ListOtherGame::listGames, {.about = "the row's slots, left to right"});
    }

    void awake() override;
    void onEnable() override;
};

}  // namespace mygame::sdk
