/*
 * Fills the callbacks through which SDKManager asks about ads during the first open, and empties
 * them again. Most of them forward to the given helper, which they hold by reference, so
 * unlinkFirstOpenAds has to run before that helper is destroyed.
 */
#include "sdk/ads/first_open_link.h"

#include "sdk/ads/ads_helper.h"
#include "sdk/api/log_event_api.h"
#include "sdk/plugin/game_helper.h"
#include "sdk/services/sdk_manager.h"

namespace mygame::sdk {

void linkFirstOpenAds(AdsHelper& helper) {
    FirstOpenAds& ads = SDKManager::ads;
    ads.adsRemoved = [] { return AdsHelper::isRemoveAds(0); };
    ads.isShowOpenAds = [&helper](bool isShowFirst) { return helper.isShowOpenAds(isShowFirst); };
    ads.showAppOpenAdFirst = [] {
        plugin::Android::GameHelper* device = plugin::Android::GameHelper::Instance;
        return device && device->showAppOpenAdFirst();
    };
    // Hands over a copy of three settings, read from the current config at each call; no config
    // gives an empty optional.
    ads.record = [&helper]() -> std::optional<FirstOpenAds::Record> {
        if (!helper.currConfig) return std::nullopt;
        const ObjectAdsCf& r = *helper.currConfig;
        return FirstOpenAds::Record{r.OpenAdShowtype, r.OpenAdTimeWaitShowFirst, r.OpenAdIsShowFirstOpen};
    };
    ads.interstitialShown = [&helper] { return helper.isShowFulled(); };
    ads.interstitialReady = [&helper] { return helper.isFull4Show(true, true, true); };
    ads.logLogin = [] { Myapi::LogEventApi::Instance().logLogin(); };
    ads.pushMemLog = [] { Myapi::LogEventApi::Instance().resume(); };
}

// Assigning a fresh value drops all the callbacks at once.
void unlinkFirstOpenAds() { SDKManager::ads = {}; }

}  // namespace mygame::sdk
