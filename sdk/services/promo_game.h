#pragma once
// The view of one promoted app: its icon in an image, its click bound to the app (a click while
// the view is hidden does nothing). Shown with its
// first picture, it fetches the others; once all are there it animates them: each picture for
// 0.3 seconds, then back to the first for 3.5 seconds, and again. A view whose pictures never
// all arrive keeps its first one still.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/core/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "sdk/services/promo_game_ob.h"

namespace mygame::sdk {

class PromoGame : public engine::Component {
public:
    static constexpr float kStepSeconds = 0.3f;
    static constexpr float kRestSeconds = 3.5f;
    static constexpr int kIconSide = 100;

    std::optional<PromoGameOb> gameOb;
    engine::Ref<engine::Button> uiBt;
    engine::Ref<engine::Image> uiImg;
    int idxImg = 0;
    bool isani = false;
    bool isLoadOk = false;

    static void reflect(engine::Fields<PromoGame>& f) {
        f("uiBt", &PromoGame::uiBt, {.about = "opens the promoted app's page when clicked"})(
            "uiImg", &PromoGame::uiImg, {.about = "shows the app's icon"});
    }

    void intitGame(engine::Button* button, engine::Image* image, const std::optional<PromoGameOb>& app);
    void intitGame(const std::optional<PromoGameOb>& app);
    // Shows the app with `sprite` as its first picture; an empty sprite fetches it first.
    void show(const engine::Sprite& sprite);

    void onDisable() override;
    void onDestroy() override;

private:
    void tryAnimate();
    engine::Co animate();

    engine::Ref<engine::Button> boundButton_;
    uint32_t clickToken_ = 0;
    int generation_ = 0;  // answers for an app no longer shown are dropped
};

}  // namespace mygame::sdk
