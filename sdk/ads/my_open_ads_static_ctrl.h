#pragma once
// A full-screen promotion popup of the popup framework: a picture (fetched as a 720 x 1280
// sprite) that opens a link, and a close control shown 3 real seconds after it opens when the
// popup may be closed. Nothing in the game opens it.
#include <string>

#include "engine/core/reflect.h"
#include "engine/ui/image.h"
#include "sdk/ui/base_popup.h"

namespace mygame::sdk {

class MyOpenAdsStaticCtrl : public GamePlugins::BasePopup {
public:
    using Super = GamePlugins::BasePopup;
    static constexpr float kCloseDelaySeconds = 3;

    bool isClose = true;
    engine::Ref<engine::GameObject> btCclose;
    engine::Ref<engine::Image> imgBg;

    static void reflect(engine::Fields<MyOpenAdsStaticCtrl>& f) {
        f("btCclose", &MyOpenAdsStaticCtrl::btCclose, {.about = "close control, shown 3 s after opening"})(
            "imgBg", &MyOpenAdsStaticCtrl::imgBg, {.about = "the promotion's picture"});
    }

    void initAds(bool close, const std::string& imgurl, const std::string& linkstore);
    void onClickAds();
    const std::string& link() const { return _link; }

private:
    std::string _link;
};

}  // namespace mygame::sdk
