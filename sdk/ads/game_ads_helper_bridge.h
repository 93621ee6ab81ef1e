#pragma once
// Receives the plug-in's ads-side messages (app going to the background and back, the tracking
// and consent answers, the app-open ad's notices) on the main thread.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace mygame::plugin::Android {

class GameAdsHelperBridge : public engine::Component {
public:
    static GameAdsHelperBridge* Instance;
    // Consent-form listeners: (0, text) when the form showed, (1, text) with its result.
    static std::vector<std::function<void(int, const std::string&)>> CBRequestGDPR;

    // False when the method is not one the bridge knows.
    bool onMessage(const std::string& method, const std::string& argument);

    void awake() override;
    void onDestroy() override;
};

}  // namespace mygame::plugin::Android
