#pragma once
// The single promotion button (the HUD's "MORE" button): it shows one promoted app's icon and
// changes the app at most every 90 seconds, counted from the last change, each time it is
// enabled again. With nothing to promote its view stays hidden and the button shows its own face.
#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "sdk/services/promo_game.h"

namespace mygame::sdk {

class WrapperBtOtherGame : public engine::Component {
public:
    static constexpr int64_t kChangeAfterMs = 90000;

    engine::Ref<PromoGame> gameOther;
    std::optional<PromoGameOb> gameProCurr;
    int64_t timeShoPromogame = 0;  // ms of the last change
    bool isfirst = true;           // not started yet

    static void reflect(engine::Fields<WrapperBtOtherGame>& f) {
        f("gameOther", &WrapperBtOtherGame::gameOther, {.about = "the view that shows the promoted app"});
    }

    void start() override;
    void onEnable() override;
    void showPromoGame();

private:
    void showApp(const PromoGameOb& app, const engine::Sprite& sprite);
};

}  // namespace mygame::sdk
