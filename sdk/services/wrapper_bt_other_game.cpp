/*
 * Picks the promoted app for one button and passes it, with a cached icon when there is one, to
 * the view in gameOther. Starting and later enabling both end in showPromoGame, which chooses by
 * the time of the last change; showApp then fills the view and keeps the app in gameProCurr for
 * the next round.
 */
#include "sdk/services/wrapper_bt_other_game.h"

#include "engine/core/log.h"
#include "engine/core/game_object.h"
#include "sdk/plugin/game_helper.h"
#include "sdk/services/fir_helper.h"
#include "sdk/services/image_loader.h"

namespace mygame::sdk {

void WrapperBtOtherGame::start() {
    isfirst = false;
    showPromoGame();
}

void WrapperBtOtherGame::onEnable() {
    // The enable that comes before start is skipped, so the first showing is left to start.
    if (!isfirst) showPromoGame();
}

void WrapperBtOtherGame::showPromoGame() {
    engine::log::info("promo: showPromoGame 0");
    if (!gameOther) return;
    // Hidden first, so each early return below leaves it hidden.
    gameOther->gameObject().setActive(false);
    const int64_t now = mygame::plugin::Android::GameHelper::CurrentTimeMilisReal();
    std::optional<PromoGameOb> app;
    if (timeShoPromogame <= 0) {
        // With no app the time stays 0, and the next enable asks here again.
        app = FIRhelper::getGamePromo();
        if (!app) {
            engine::log::info("promo: showPromoGame 1");
            return;
        }
        timeShoPromogame = now;
    } else if (now - timeShoPromogame >= kChangeAfterMs) {
        // With no next app the current one stays and the time is not moved, so the next enable
        // tries again.
        app = FIRhelper::nextGamePromo();
        if (app) timeShoPromogame = now;
        else app = gameProCurr;
        engine::log::info("promo: showPromoGame 11");
    } else {
        app = gameProCurr;
    }
    if (!app) {
        engine::log::info("promo: showPromoGame 111");
        return;
    }
    ImageLoader* loader = ImageLoader::Instance;
    auto cachedIcon = [loader](const PromoGameOb& g) {
        return loader ? loader->loadTexttureFromCache(ImageLoader::url2nameData(g.getImg(0), 1), PromoGame::kIconSide,
                                                      PromoGame::kIconSide)
                      : nullptr;
    };
    if (auto icon = cachedIcon(*app)) {
        engine::log::info("promo: showPromoGame 2");
        showApp(*app, ImageLoader::CreateSprite(icon));
    } else if (auto other = FIRhelper::getGameHasIcon()) {
        engine::log::info("promo: showPromoGame 21");
        // showApp stores this substitute as the current app, so later rounds within the 90 seconds
        // repeat it and not the app picked first.
        showApp(*other, ImageLoader::CreateSprite(cachedIcon(*other)));
    } else {
        engine::log::info("promo: showPromoGame 2111");
        showApp(*app, {});
    }
}

void WrapperBtOtherGame::showApp(const PromoGameOb& app, const engine::Sprite& sprite) {
    gameOther->intitGame(app);
    gameOther->show(sprite);
    gameProCurr = app;
}

}  // namespace mygame::sdk
