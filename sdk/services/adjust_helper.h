/*
 * Defines the component that reports a few game events for attribution, with its settings and its
 * event table. LogEvent() is static and works through Instance, so callers need no reference to
 * the component. The start settings are read in awake() and must be in place before it.
 */
#pragma once
// The few events sent to the attribution service, with the show counters attached.
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "sdk/services/analytics_sink.h"

namespace mygame::sdk {

// The values index AdjustHelper::listEvent, so a new or renumbered one needs its entry at that
// same position.
enum class AdjustEventName { AdsFull = 0, AdsGift = 1, AdsTotal = 2, ResGet = 6, ResSpend = 7, Retention = 8 };

struct MyAdjustEvent {
    std::string name;
    std::string TokenAndroid;
    std::string TokenIOS;
};

class AdjustHelper : public engine::Component {
public:
    static AdjustHelper* Instance;

    bool eventBuffering = false;
    bool sendInBackground = false;
    bool launchDeferredDeeplink = true;
    std::string appTokenAndroid;
    std::string appTokeniOS;
    std::vector<MyAdjustEvent> listEvent = {{"AdsFull", "", ""}, {"AdsGift", "", ""}, {"AdsTotal", "", ""}};
    enum class LogLevel { verbose, debug, info, warn, error, assert_, suppress };
    LogLevel logLevel = LogLevel::info;
    std::string environment = "production";
    bool isInit = false;

    static void LogEvent(AdjustEventName nameEvent, const std::map<std::string, std::string>& dicparam = {});

    void awake() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
};

}  // namespace mygame::sdk
