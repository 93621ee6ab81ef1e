#pragma once
// The desktop's ad networks in one piece: the test network with its profile, the MAX-like SDK
// and the Java runtime that makes the native AdMob module, installed for the SDK to find.
#include <memory>
#include <string>

#include "platform/desktop/ads/test_admob_module.h"
#include "platform/desktop/ads/test_app_open_ad.h"
#include "platform/desktop/ads/test_max_sdk.h"

namespace platform::desktop {

class DesktopAds {
public:
    // Profile from the settings file at `settingsPath` (empty: the defaults); headless runs close
    // creatives by themselves. Null, with the reason in `why`, when the settings are unusable.
    static std::unique_ptr<DesktopAds> create(const std::string& settingsPath, bool headless, std::string* why,
                                              AdScheduler::Clock clock = AdScheduler::Clock::Real);

    DesktopAds(AdProfile profile, AdScheduler::Clock clock);
    ~DesktopAds();
    DesktopAds(const DesktopAds&) = delete;
    DesktopAds& operator=(const DesktopAds&) = delete;

    TestAdNetwork& network() { return network_; }
    TestMaxSdk& max() { return max_; }
    TestAppOpenAd& appOpen() { return appOpen_; }

private:
    TestAdNetwork network_;
    TestMaxSdk max_;
    DesktopJavaRuntime java_;
    TestAppOpenAd appOpen_;
};

}  // namespace platform::desktop
