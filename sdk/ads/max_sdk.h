#pragma once
// What the MAX adapter expects of the AppLovin MAX mediation SDK: initialise with an SDK key,
// load and show interstitial and rewarded ad units by id, place banners, and events that carry
// the unit id and the filling network. Events arrive on the SDK's own thread. On the phone a
// platform binding implements this; on the desktop the test network does.
#include <string>

#include "engine/math/rect.h"

namespace mygame::sdk {

// What the SDK tells about one ad (loaded, shown, paid for).
struct MaxAdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;          // "BANNER", "INTER", "REWARDED"
    std::string networkName;       // the network that filled it: "AppLovin", "Google AdMob", ...
    std::string networkPlacement;  // the filling network's own unit id
    std::string placement;
    double revenue = 0;            // USD for this impression; -1 when unknown
    std::string creativeIdentifier;  // the ad itself: every event of one ad carries the same
};

struct MaxErrorInfo {
    int code = 0;
    std::string message;
};

struct MaxSdkConfiguration {
    std::string countryCode;  // two letters, upper case
};

enum class MaxBannerPosition { TopCenter, BottomCenter };

// Receives the SDK's events, on the SDK's thread. Handlers must not subscribe or unsubscribe
// from inside an event.
class MaxSdkListener {
public:
    virtual ~MaxSdkListener() = default;
    virtual void onSdkInitialized(const MaxSdkConfiguration&) {}

    virtual void onInterstitialLoaded(const std::string&, const MaxAdInfo&) {}
    virtual void onInterstitialLoadFailed(const std::string&, const MaxErrorInfo&) {}
    virtual void onInterstitialDisplayed(const std::string&, const MaxAdInfo&) {}
    virtual void onInterstitialDisplayFailed(const std::string&, const MaxErrorInfo&, const MaxAdInfo&) {}
    virtual void onInterstitialHidden(const std::string&, const MaxAdInfo&) {}
    virtual void onInterstitialClicked(const std::string&, const MaxAdInfo&) {}
    virtual void onInterstitialRevenuePaid(const std::string&, const MaxAdInfo&) {}

    virtual void onRewardedLoaded(const std::string&, const MaxAdInfo&) {}
    virtual void onRewardedLoadFailed(const std::string&, const MaxErrorInfo&) {}
    virtual void onRewardedDisplayed(const std::string&, const MaxAdInfo&) {}
    virtual void onRewardedDisplayFailed(const std::string&, const MaxErrorInfo&, const MaxAdInfo&) {}
    virtual void onRewardedHidden(const std::string&, const MaxAdInfo&) {}
    virtual void onRewardedClicked(const std::string&, const MaxAdInfo&) {}
    virtual void onRewardedRevenuePaid(const std::string&, const MaxAdInfo&) {}
    virtual void onRewardedReceivedReward(const std::string&, const MaxAdInfo&) {}

    virtual void onBannerLoaded(const std::string&, const MaxAdInfo&) {}
    virtual void onBannerLoadFailed(const std::string&, const MaxErrorInfo&) {}
    virtual void onBannerClicked(const std::string&, const MaxAdInfo&) {}
    virtual void onBannerRevenuePaid(const std::string&, const MaxAdInfo&) {}
};

class MaxSdk {
public:
    virtual ~MaxSdk() = default;

    // The SDK in use; null until a platform installs one.
    static MaxSdk* current() { return current_; }
    static void install(MaxSdk* sdk) { current_ = sdk; }

    // Listeners get every event of every unit; when removeListener returns no event is running
    // in it any more.
    virtual void addListener(MaxSdkListener* listener) = 0;
    virtual void removeListener(MaxSdkListener* listener) = 0;

    virtual void setSdkKey(const std::string& key) = 0;
    // Answers with onSdkInitialized.
    virtual void initializeSdk() = 0;
    virtual bool isInitialized() const = 0;

    virtual void loadInterstitial(const std::string& adUnitId) = 0;
    virtual bool isInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void showInterstitial(const std::string& adUnitId) = 0;

    virtual void loadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool isRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void showRewardedAd(const std::string& adUnitId) = 0;

    // Creating a banner loads it; it stays hidden until shown.
    virtual void createBanner(const std::string& adUnitId, MaxBannerPosition position) = 0;
    virtual void setBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) = 0;
    virtual void setBannerWidth(const std::string& adUnitId, float width) = 0;
    virtual void updateBannerPosition(const std::string& adUnitId, MaxBannerPosition position) = 0;
    virtual void showBanner(const std::string& adUnitId) = 0;
    virtual void hideBanner(const std::string& adUnitId) = 0;
    virtual void destroyBanner(const std::string& adUnitId) = 0;
    // Screen pixels, origin at the top left.
    virtual engine::Rect getBannerLayout(const std::string& adUnitId) const = 0;

    virtual MaxSdkConfiguration configuration() const = 0;

private:
    static inline MaxSdk* current_ = nullptr;
};

}  // namespace mygame::sdk
