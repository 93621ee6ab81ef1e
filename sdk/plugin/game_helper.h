#pragma once
// The SDK's device component: the clock, the country code, store review and opening links.
// It receives the plug-in's "HandleGetCountryCode" and "HandleGetAdsIdentify" messages.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"

namespace mygame::plugin::Android {

class GameHelper : public engine::Component {
public:
    static GameHelper* Instance;
    // Run when the country is known or may have changed: the ads orchestrator (a layer above)
    // sets it to apply the region's policy.
    static std::function<void()> regionChanged;
    // The first-open app-open ad: the ads orchestrator sets these when it wakes (the preload, and
    // the show that answers whether something is being shown).
    static std::function<void()> appOpenFirstLoad;
    static std::function<bool()> appOpenFirstShow;

    // Cleared by the in-game ad canvases when the player clicks one, so that coming back to the
    // app is not taken for an app-open moment.
    bool isAlowShowOpen = true;
    // Run after each country-code answer of the plug-in: the region check of the services.
    static std::function<void()> countryCodeReported;

    // Device time in ms: the one clock of every ads time stamp.
    static int64_t CurrentTimeMilisReal();
    // The stored country code in lower case, "default" until the plug-in has told it.
    static std::string countryCode();

    static void appReview();
    // Only http and https addresses are opened; false (and a log line) for anything else.
    static bool gotoLink(const std::string& url);
    // Only plain package ids ("com.studio.game") are opened, as their store page.
    static bool gotoStore(const std::string& packageId);
    static bool isSafeLink(const std::string& url);
    static bool isPlainPackageId(const std::string& packageId);

    void loadAppOpenAdFull4First();
    // True when an ad is being shown.
    bool showAppOpenAdFirst();

    void HandleGetCountryCode(const std::string& code);
    void HandleGetAdsIdentify(const std::string& id);

    void awake() override;
    void start() override;
    void onDestroy() override;
};

}  // namespace mygame::plugin::Android
