/*
 * Starts the attribution sink from the component's settings and forwards game events to it.
 * awake() makes the first component the shared Instance and sets isInit; until then, and again
 * after that component's onDestroy(), the static LogEvent() returns without sending. An event's
 * enum value is its position in listEvent, which supplies the token and name.
 */
#include "sdk/services/adjust_helper.h"

#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "sdk/services/analytic_common_param.h"

namespace mygame::sdk {

AdjustHelper* AdjustHelper::Instance = nullptr;

void AdjustHelper::awake() {
    if (Instance) return;
    Instance = this;
    if (AnalyticsSinks::attribution)
        AnalyticsSinks::attribution->start({appTokenAndroid, environment, logLevel == LogLevel::verbose, eventBuffering,
                                            sendInBackground, launchDeferredDeeplink});
    isInit = true;
}

void AdjustHelper::onApplicationPause(bool paused) {
    if (Instance == this && isInit && AnalyticsSinks::attribution) AnalyticsSinks::attribution->setPaused(paused);
}

void AdjustHelper::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AdjustHelper::LogEvent(AdjustEventName nameEvent, const std::map<std::string, std::string>& dicparam) {
    if (!Instance || !Instance->isInit) return;
    size_t index = static_cast<size_t>(nameEvent);
    // The list may be shorter than the enum: with the three default entries AdsTotal (2) passes,
    // while ResGet (6) is logged and dropped.
    if (index >= Instance->listEvent.size()) {
        engine::log::info("mysdk: adjust no event set up for " + std::to_string(index));
        return;
    }
    const MyAdjustEvent& event = Instance->listEvent[index];
    EventParams partner = {
        {"Count_show_full", std::to_string(AnalyticCommonParam::countShowAdsFull())},
        {"Count_show_gift", std::to_string(AnalyticCommonParam::countShowAdsGift())},
        {"gcm_key", engine::Store::instance().getString("get_gcm_id", "")},
    };
    // Appended, not merged: a caller's key equal to one of the three above appears twice.
    for (const auto& [key, value] : dicparam) partner.emplace_back(key, value);
    if (AnalyticsSinks::attribution) AnalyticsSinks::attribution->trackEvent(event.TokenAndroid, event.name, partner);
}

}  // namespace mygame::sdk
