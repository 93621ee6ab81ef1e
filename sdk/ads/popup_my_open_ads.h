#pragma once
// The in-house open ad's full-screen view: the picture, a close button that turns usable 3 real
// seconds after each showing (the game is paused behind it, so game time stands still), and the
// picture as a button to the promoted game. Its status callback hears 1 when it appears and 2
// once when it goes.
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace mygame::sdk {

struct MyOpenAdsOb;

class PopupMyOpenAds : public engine::Component {
public:
    static constexpr float kCloseDelaySeconds = 3;

    std::shared_ptr<MyOpenAdsOb> myads;
    engine::Ref<engine::Button> btClose;
    engine::Ref<engine::Image> imgCircle, imgTick;  // decorations
    engine::Ref<engine::Image> imgContent;          // the picture; its button opens the ad

    static void reflect(engine::Fields<PopupMyOpenAds>& f) {
        f("btClose", &PopupMyOpenAds::btClose, {.about = "closes the ad; usable 3 s after it appears"})(
            "imgCircle", &PopupMyOpenAds::imgCircle, {.about = "decoration"})(
            "imgTick", &PopupMyOpenAds::imgTick, {.about = "decoration"})(
            "imgContent", &PopupMyOpenAds::imgContent, {.about = "the ad's picture; a click opens the ad"});
    }

    void initAds(std::shared_ptr<MyOpenAdsOb> ad, std::function<void(int)> cbShow);
    void onclickAds();
    void onClickClose();
    void show();
    void hide();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void gone();
    std::function<void(int)> cbShow_;
};

}  // namespace mygame::sdk
