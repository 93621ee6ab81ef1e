/*
 * Queues copies of each message's three texts and, once the queue runs them, routes by object name
 * to GameHelper or to a registered receiver. The target is looked up at delivery, so one
 * registered after sendMessage but before the queue drains still gets the message.
 */
#include "sdk/plugin/plugin_messages.h"

#include <map>

#include "engine/core/log.h"
#include "sdk/plugin/ads_process_cb.h"
#include "sdk/plugin/game_helper.h"

namespace mygame::plugin::Android {
namespace {

std::map<std::string, MessageReceiver>& receivers() {
    static std::map<std::string, MessageReceiver> byName;
    return byName;
}

void deliver(const std::string& objectName, const std::string& method, const std::string& argument) {
    // While no GameHelper is alive, its name falls through to the receiver map.
    if (objectName == "GameHelper" && GameHelper::Instance) {
        if (method == "HandleGetCountryCode") return GameHelper::Instance->HandleGetCountryCode(argument);
        if (method == "HandleGetAdsIdentify") return GameHelper::Instance->HandleGetAdsIdentify(argument);
    } else if (auto receiver = receivers().find(objectName); receiver != receivers().end()) {
        if (receiver->second(method, argument)) return;
    }
    engine::log::info("mysdk: plugin message not delivered " + objectName + "." + method);
}

}  // namespace

void setMessageReceiver(const std::string& objectName, MessageReceiver receiver) {
    // Registering a name again replaces its earlier receiver.
    receivers()[objectName] = std::move(receiver);
}

void sendMessage(const std::string& objectName, const std::string& method, const std::string& argument) {
    sdk::AdsProcessCB::Enqueue([objectName, method, argument] { deliver(objectName, method, argument); });
}

}  // namespace mygame::plugin::Android
