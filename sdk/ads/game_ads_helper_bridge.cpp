#include "sdk/ads/game_ads_helper_bridge.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "sdk/ads/adapter_reports.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/plugin/ads_process_cb.h"
#include "sdk/plugin/plugin_messages.h"
#include "sdk/services/fir_helper.h"
#include "sdk/services/sdk_manager.h"

namespace mygame::plugin::Android {

GameAdsHelperBridge* GameAdsHelperBridge::Instance = nullptr;
std::vector<std::function<void(int, const std::string&)>> GameAdsHelperBridge::CBRequestGDPR;

namespace {

void reportConsent(int kind, const std::string& text) {
    auto listeners = GameAdsHelperBridge::CBRequestGDPR;
    for (const auto& listener : listeners) listener(kind, text);
}

// A whole decimal number, or 0 for anything else.
int64_t numberOr0(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end ? value : 0;
}

// "precision;currency;micros" of the plug-in's own app-open ad: its revenue, as AdMob's of format 3.
void openAdPaid(const std::string& text) {
    std::vector<std::string> fields;
    for (size_t from = 0;;) {
        const size_t sep = text.find(';', from);
        fields.push_back(text.substr(from, sep == std::string::npos ? std::string::npos : sep - from));
        if (sep == std::string::npos) break;
        from = sep + 1;
    }
    if (fields.size() != 3) return;
    const std::string fallbackUnit = sdk::AdsHelper::Instance ? sdk::AdsHelper::Instance->OpenAdIdAndroid : std::string();
    sdk::AdmobPaid paid;
    paid.typeAds = 3;
    paid.adunitId = engine::Store::instance().getString("mem_df0_open_id", fallbackUnit);
    paid.precisionType = static_cast<int>(numberOr0(fields[0]));
    paid.currencyCode = fields[1];
    paid.valueMicros = numberOr0(fields[2]);
    sdk::AdapterReports::paidAdmob(paid);
}

}  // namespace

void GameAdsHelperBridge::awake() {
    if (!Instance) Instance = this;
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
            if (ads->statuschekAdsFullErr == 1) ads->statuschekAdsFullErr = 2;
            if (ads->statuschekAdsGiftErr == 1) ads->statuschekAdsGiftErr = 2;
        }
    } else if (method == "gameIsBecomeActive") {
        AdsHelper* ads = AdsHelper::Instance;
        if (ads && (ads->statuschekAdsFullErr == 2 || ads->statuschekAdsGiftErr == 2))
            sdk::AdsProcessCB::Enqueue(
                [ads] {
                    if (AdsHelper::Instance == ads) ads->waitStatusAdsCloseErr();
                },
                2);
    } else if (method == "requestIDFACallBack") {
        store.setInt("user_allow_track_ads", argument.find('3') != std::string::npos ? 1 : -1);
        if (AdsHelper::Instance) AdsHelper::Instance->initAds();
    } else if (method == "onShowOpenNative") {
        engine::log::info("mysdk: call _onShowOpenNative=" + argument);
        if (argument == "onAdClose") sdk::FIRhelper::logEvent("show_ads_open_" + argument);
        else if (argument == "onFirstAdOpen" && sdk::SDKManager::Instance) sdk::SDKManager::Instance->onFirstAdShow();
    } else if (method == "onOpenAdPaidEvent") {
        openAdPaid(argument);
    } else if (method == "AndroidCBOnShowCMP") {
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
