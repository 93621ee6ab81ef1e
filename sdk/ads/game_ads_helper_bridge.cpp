/*
 * Routes the plug-in's named messages to the ads code and keeps the one bridge instance that
 * receives them. awake registers the receiver, onMessage picks the action by method name, and its
 * result says whether the name was known. Leaving and re-entering the app also drives a small
 * status in AdsHelper, which leads to a delayed check for a lost ad close.
 */
#include "sdk/ads/game_ads_helper_bridge.h"

#include "engine/storage/store.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/plugin/ads_process_cb.h"
#include "sdk/plugin/plugin_messages.h"
#include "sdk/services/fir_helper.h"

namespace mygame::plugin::Android {

GameAdsHelperBridge* GameAdsHelperBridge::Instance = nullptr;
std::vector<std::function<void(int, const std::string&)>> GameAdsHelperBridge::CBRequestGDPR;

namespace {

void reportConsent(int kind, const std::string& text) {
    // Iterates over a copy, so a listener may add or remove entries in CBRequestGDPR while it is
    // being called.
    auto listeners = GameAdsHelperBridge::CBRequestGDPR;
    for (const auto& listener : listeners) listener(kind, text);
}

}  // namespace

void GameAdsHelperBridge::awake() {
    if (!Instance) Instance = this;
    // The receiver looks up Instance at each message instead of capturing this, so after onDestroy
    // a message is answered with false.
    setMessageReceiver("GameAdsHelperBridge", [](const std::string& method, const std::string& argument) {
        return Instance && Instance->onMessage(method, argument);
    });
}

void GameAdsHelperBridge::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool GameAdsHelperBridge::onMessage(const std::string& method, const std::string& argument) {
    using sdk::AdsHelper;
    auto& store = engine::Store::instance();
    if (method == "gameIsResignActive") {
        if (AdsHelper* ads = AdsHelper::Instance) {
            // Only a status of 1 moves on to 2 here, and the return to the app acts only on 2, so
            // the check needs both steps in that order.
            if (ads->statuschekAdsFullErr == 1) ads->statuschekAdsFullErr = 2;
            if (ads->statuschekAdsGiftErr == 1) ads->statuschekAdsGiftErr = 2;
        }
    } else if (method == "gameIsBecomeActive") {
        AdsHelper* ads = AdsHelper::Instance;
        if (ads && (ads->statuschekAdsFullErr == 2 || ads->statuschekAdsGiftErr == 2))
            sdk::AdsProcessCB::Enqueue(
                [ads] {
                    // The queued call runs later, when the helper may be gone or replaced;
                    // comparing the pointer first keeps it from touching a destroyed one.
                    if (AdsHelper::Instance == ads) ads->waitStatusAdsCloseErr();
                },
                2);
    } else if (method == "requestIDFACallBack") {
        // The answer is stored before initAds runs, and initAds runs whichever way the user
        // answered.
        store.setInt("user_allow_track_ads", argument.find('3') != std::string::npos ? 1 : -1);
        if (AdsHelper::Instance) AdsHelper::Instance->initAds();
    } else if (method == "onShowOpenNative") {
        _onShowOpenNative(argument);
    } else if (method == "showOpenAd") {
        _showOpenAds(argument);
    } else if (method == "showOpenAdsRe") {
        _showOpenAdsRe(argument);
    } else if (method == "onOpenAdPaidEvent") {
        onOpenAdPaidEvent(argument);
    } else if (method == "AndroidCBOnShowCMP") {
        // Stored before the listeners run, so they already find the flag set.
        store.setInt("mem_show_CMP", 1);
        reportConsent(0, argument);
    } else if (method == "AndroidCBCMP") {
        reportConsent(1, argument);
    } else {
        return false;
    }
    return true;
}

}  // namespace mygame::plugin::Android
