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

    // True from start until the first app-open moment that passes its gates.
    static inline bool isFirst = true;

    // An app-open moment ("showOpenAd"): the in-house open ad, else an interstitial, else the
    // plug-in's own app-open ad; the game is paused while one shows.
    void _showOpenAds(const std::string& text);
    // "showOpenAdsRe": the same, only for the app-open type 2.
    void _showOpenAdsRe(const std::string& text);
    void _onShowOpenNative(const std::string& text);
    // "precision;currency;micros": the plug-in's app-open ad revenue.
    void onOpenAdPaidEvent(const std::string& text);

    // False when the method is not one the bridge knows.
    bool onMessage(const std::string& method, const std::string& argument);

    void awake() override;
    void onDestroy() override;
};

}  // namespace mygame::plugin::Android
