// App-open moments: the plug-in's "showOpenAd" messages, the first open of a run, the plug-in's
// own app-open ad's notices. An app-open moment is served by the in-house open ad, else an
// interstitial under "OpenAds", else the plug-in's app-open ad; the game stands still while one
// of the first two shows.
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "sdk/ads/adapter_reports.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/ads/ads_helper_internal.h"
#include "sdk/ads/game_ads_helper_bridge.h"
#include "sdk/plugin/game_helper.h"
#include "sdk/plugin/game_util.h"
#include "sdk/services/fir_helper.h"
#include "sdk/services/sdk_manager.h"

namespace mygame::sdk {

using detail::store;
using plugin::Android::GameHelper;
using plugin::Android::GameUtil;

namespace {

// The plug-in's own app-open ad serves the types 0, 2 and 4 at the first open.
bool pluginServesFirstOpen(int type) { return type == 0 || type == 2 || type == 4; }

// An interstitial's end, however it is reported: a close, a failed show, or the missing-callback
// guard (without it a lost close would leave the game paused for good).
bool showEnded(AD_State state) {
    return state == AD_State::AD_CLOSE || state == AD_State::AD_SHOW_FAIL || state == AD_State::AD_SHOW_MISS_CB;
}

void hideFirstOpenOverlay() {
    if (SDKManager* sdk = SDKManager::Instance; sdk && sdk->PopupShowFirstAds) sdk->PopupShowFirstAds->setActive(false);
}

// The game stands still behind an app-open ad through the central component's pause for ads,
// which its pause guard also ends.
void pauseForOpenAd() {
    if (SDKManager* sdk = SDKManager::Instance) sdk->pauseForAd();
}

void resumeAfterOpenAd() {
    if (SDKManager* sdk = SDKManager::Instance) sdk->resumeFromAd();
}

// The first-open show took the pause in SDKManager::doShowFirst.
void endFirstOpen() {
    hideFirstOpenOverlay();
    resumeAfterOpenAd();
}

void loadFirstOpen() {
    AdsHelper* ads = AdsHelper::Instance;
    if (!ads || ads->isShowOpenAds(true) < 1 || store().getInt("cf_open_ad_type", 0) == 0) return;
    ads->loadFull4ThisTurn(true, 99, false, nullptr);
}

bool showFirstOpen() {
    AdsHelper* ads = AdsHelper::Instance;
    if (!ads || ads->isShowOpenAds(true) < 1) return false;
    const int type = store().getInt("cf_open_ad_type", 0);
    if (pluginServesFirstOpen(type)) {
        GameUtil::current().showAppOpenAd(true);
        return false;
    }
    if (ads->showOpenAd([](AD_State state) {
            if (state == AD_State::AD_CLOSE) endFirstOpen();
        }))
        return true;
    const bool shown = ads->showFull(true, 99, false, true, "OpenAds_first", false, false, [](AD_State state) {
        if (showEnded(state))
            endFirstOpen();
        else if (state == AD_State::AD_SHOW)
            hideFirstOpenOverlay();
    });
    if (!shown && type == 3) GameUtil::current().showAppOpenAd(true);
    return shown;
}

}  // namespace

void AdsHelper::installAppOpenHooks() {
    GameHelper::appOpenFirstLoad = loadFirstOpen;
    GameHelper::appOpenFirstShow = showFirstOpen;
}

void AdsHelper::removeAppOpenHooks() {
    GameHelper::appOpenFirstLoad = nullptr;
    GameHelper::appOpenFirstShow = nullptr;
}

}  // namespace mygame::sdk

namespace mygame::plugin::Android {

using sdk::AD_State;
using sdk::AdsHelper;

void GameAdsHelperBridge::_showOpenAds(const std::string& text) {
    engine::log::info("mysdk: call _showOpenAds=" + text);
    AdsHelper* ads = AdsHelper::Instance;
    const bool adOnScreen = ads && ads->isAdsShowing();
    bool allowed = true;
    if (GameHelper* device = GameHelper::Instance) {
        allowed = device->isAlowShowOpen;
        device->isAlowShowOpen = true;
    }
    engine::log::info(std::string("mysdk: _showOpenAds isAdsShowing=") + (adOnScreen ? "True" : "False"));
    if (!allowed || adOnScreen || !ads || ads->isShowOpenAds(false) == 0) return;
    bool shown = ads->showOpenAd([](AD_State state) {
        if (state == AD_State::AD_CLOSE) sdk::resumeAfterOpenAd();
    });
    if (!shown)
        shown = ads->showFull(isFirst, 99, false, false, "OpenAds", true, false, [](AD_State state) {
            if (sdk::showEnded(state)) sdk::resumeAfterOpenAd();
        });
    if (!shown) {
        if (ads->currConfig->OpenAdShowtype == 3) GameUtil::current().showAppOpenAd(false);
        isFirst = false;
        return;
    }
    sdk::pauseForOpenAd();
    isFirst = false;
}

void GameAdsHelperBridge::_showOpenAdsRe(const std::string& text) {
    engine::log::info("mysdk: call _showOpenAdsRe=" + text);
    if (!AdsHelper::Instance || AdsHelper::Instance->currConfig->OpenAdShowtype == 2) _showOpenAds(text);
}

void GameAdsHelperBridge::_onShowOpenNative(const std::string& text) {
    engine::log::info("mysdk: call _onShowOpenNative=" + text);
    if (text == "onAdClose") sdk::FIRhelper::logEvent("show_ads_open_" + text);
    else if (text == "onFirstAdOpen" && sdk::SDKManager::Instance) sdk::SDKManager::Instance->onFirstAdShow();
}

void GameAdsHelperBridge::onOpenAdPaidEvent(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(';', start);
        fields.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (fields.size() != 3) return;
    auto number = [](const std::string& field) -> int64_t {
        try {
            size_t used = 0;
            const long long value = std::stoll(field, &used);
            return used == field.size() ? value : 0;
        } catch (const std::exception&) {
            return 0;
        }
    };
    const std::string fallbackId = AdsHelper::Instance ? AdsHelper::Instance->OpenAdIdAndroid : std::string();
    sdk::AdapterReports::paidAdmob({3, engine::Store::instance().getString("mem_df0_open_id", fallbackId),
                                    int(number(fields[0])), fields[1], number(fields[2])});
}

}  // namespace mygame::plugin::Android
