/*
 * Shows one promoted picture and reports its coming and going. The owner calls initAds before
 * show, because activation runs onEnable, which reports 1 through the callback kept there. Hiding
 * or destroying the view ends in gone, which reports 2.
 */
#include "sdk/ads/popup_my_open_ads.h"

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "sdk/ads/my_ads_open.h"
#include "sdk/plugin/game_helper.h"
#include "sdk/services/image_loader.h"

namespace mygame::sdk {

void PopupMyOpenAds::awake() {
    if (btClose) btClose->onClick.addListener([this] { onClickClose(); });
    if (imgContent)
        if (auto* button = imgContent->gameObject().getComponent<engine::Button>())
            button->onClick.addListener([this] { onclickAds(); });
}

void PopupMyOpenAds::initAds(std::shared_ptr<MyOpenAdsOb> ad, std::function<void(int)> cbShow) {
    myads = std::move(ad);
    cbShow_ = std::move(cbShow);
    if (myads && myads->texture && imgContent) imgContent->sprite = ImageLoader::CreateSprite(myads->texture);
}

void PopupMyOpenAds::show() { gameObject().setActive(true); }

void PopupMyOpenAds::hide() { gameObject().setActive(false); }

void PopupMyOpenAds::onEnable() {
    // Real seconds: the game is paused behind the ad, and game time would never reach 3 s.
    if (btClose) {
        // Hidden anew at each showing, since the last one left it visible.
        btClose->gameObject().setActive(false);
        startCoroutine([](PopupMyOpenAds* self) -> engine::Co {
            co_await engine::waitReal(kCloseDelaySeconds);
            if (self->btClose) self->btClose->gameObject().setActive(true);
        }(this));
    }
    if (cbShow_) cbShow_(1);
}

void PopupMyOpenAds::gone() {
    // The callback is taken out before it is called, so a disable followed by a destroy reports 2
    // only once.
    if (std::function<void(int)> cb = std::exchange(cbShow_, nullptr)) cb(2);
}

void PopupMyOpenAds::onDisable() { gone(); }

void PopupMyOpenAds::onDestroy() { gone(); }

void PopupMyOpenAds::onclickAds() {
    // A copy is held because hiding runs the status callback, which may give this view another ad.
    std::shared_ptr<MyOpenAdsOb> ad = myads;
    hide();
    if (!ad || ad->gameId.empty()) return;
    if (ad->gameId.rfind("http", 0) == 0)
        plugin::Android::GameHelper::gotoLink(ad->gameId);
    else
        plugin::Android::GameHelper::gotoStore(ad->gameId);
}

void PopupMyOpenAds::onClickClose() { hide(); }

}  // namespace mygame::sdk
