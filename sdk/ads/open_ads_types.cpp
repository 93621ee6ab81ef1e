/*
 * Registers the two open-ad views by name; the names are the keys for looking them up, so keep
 * them stable.
 */
#include "sdk/ads/open_ads_types.h"

#include "engine/core/reflect.h"
#include "sdk/ads/my_open_ads_static_ctrl.h"
#include "sdk/ads/popup_my_open_ads.h"

namespace mygame::sdk {

void registerOpenAdsTypes() {
    engine::ClassRegistry::add<PopupMyOpenAds>("PopupMyOpenAds");
    engine::ClassRegistry::add<MyOpenAdsStaticCtrl>("MyOpenAdsStaticCtrl");
}

}  // namespace mygame::sdk
