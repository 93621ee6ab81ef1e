#pragma once
// One entry of the more-games list screen: the game's icon (the placeholder until the loader
// brings it), its name, and a button that opens its page through the safe link or store forms.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sdk/services/more_game_ob.h"

namespace mygame::sdk {

class MoreGameItem : public engine::Component {
public:
    static constexpr int kIconSide = 100;

    engine::Ref<engine::Button> uiBt;
    engine::Ref<engine::Image> uiImg;
    engine::Ref<engine::Text> txtName;

    static void reflect(engine::Fields<MoreGameItem>& f) {
        f("uiBt", &MoreGameItem::uiBt, {.about = "opens the game's page when clicked"})(
            "uiImg", &MoreGameItem::uiImg, {.about = "shows the game's icon"})(
            "txtName", &MoreGameItem::txtName, {.about = "shows the game's name"});
    }

    // Shows `game` with `placeholder` until its icon arrives; an answer for a game shown before
    // is dropped.
    void show(const MoreGameOb& game, const engine::Sprite& placeholder);
    const MoreGameOb& game() const { return game_; }

    void awake() override;
    void onDestroy() override;

private:
    MoreGameOb game_;
    uint32_t clickToken_ = 0;
    int generation_ = 0;
};

}  // namespace mygame::sdk
