#include "sdk/plugin/plugin_messages.h"

#include "engine/core/log.h"
#include "sdk/ads/ads_process_cb.h"
#include "sdk/plugin/game_ads_helper_bridge.h"
#include "sdk/plugin/game_helper.h"

namespace mygame::plugin::Android {
namespace {

void deliver(const std::string& objectName, const std::string& method, const std::string& argument) {
    if (objectName == "GameHelper" && GameHelper::Instance) {
        if (method == "HandleGetCountryCode") return GameHelper::Instance->HandleGetCountryCode(argument);
        if (method == "HandleGetAdsIdentify") return GameHelper::Instance->HandleGetAdsIdentify(argument);
    } else if (objectName == "GameAdsHelperBridge" && GameAdsHelperBridge::Instance) {
        if (GameAdsHelperBridge::Instance->onMessage(method, argument)) return;
    }
    engine::log::info("mysdk: plugin message not delivered " + objectName + "." + method);
}

}  // namespace

void sendMessage(const std::string& objectName, const std::string& method, const std::string& argument) {
    sdk::AdsProcessCB::Enqueue([objectName, method, argument] { deliver(objectName, method, argument); });
}

}  // namespace mygame::plugin::Android
