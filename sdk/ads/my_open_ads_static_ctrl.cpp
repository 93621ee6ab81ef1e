/*
 * Fills a promotion popup and opens what it promotes. initAds keeps the link, starts the delay of
 * the close control and asks the image loader for the picture; a later click sends the kept link
 * to the browser or the store.
 */
#include "sdk/ads/my_open_ads_static_ctrl.h"

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "sdk/plugin/game_helper.h"
#include "sdk/services/image_loader.h"

namespace mygame::sdk {

void MyOpenAdsStaticCtrl::initAds(bool close, const std::string& imgurl, const std::string& linkstore) {
    _link = linkstore;
    isClose = close;
    if (engine::GameObject* control = btCclose.get()) {
        control->setActive(false);
        // When the popup may not be closed, the control stays hidden, since nothing here shows it
        // again.
        if (close)
            startCoroutine([](MyOpenAdsStaticCtrl* self) -> engine::Co {
                co_await engine::waitReal(kCloseDelaySeconds);
                if (engine::GameObject* c = self->btCclose.get()) c->setActive(true);
            }(this));
    }
    // Without a loader the popup still works, only with no new picture.
    if (!ImageLoader::Instance) return;
    ImageLoader::Instance->LoadImageSprite(imgurl, 720, 1280,
                                           [self = engine::Ref<MyOpenAdsStaticCtrl>(this)](const engine::Sprite& sprite) {
                                               // The picture may arrive after the popup has gone,
                                               // so the reference is checked again here.
                                               MyOpenAdsStaticCtrl* me = self.get();
                                               if (me && !sprite.empty() && me->imgBg) me->imgBg->sprite = sprite;
                                           });
}

void MyOpenAdsStaticCtrl::onClickAds() {
    if (isClose) OnCloseClick();
    // This tests the prefix only: a text starting with "http" is a web address, any other goes to
    // the store.
    if (_link.rfind("http", 0) == 0)
        plugin::Android::GameHelper::gotoLink(_link);
    else
        plugin::Android::GameHelper::gotoStore(_link);
}

}  // namespace mygame::sdk
