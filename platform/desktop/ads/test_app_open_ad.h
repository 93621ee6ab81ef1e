#pragma once
// The plug-in's own app-open ad on the desktop: a full-screen creative of the test network under
// the unit "test-app-open". As on the phone, a show shows only an ad that has loaded; it loads
// when asked to (load), so that runs which never ask see the network's draws they always did.
// Its close and its revenue reach the bridge as the phone's do ("onShowOpenNative" "onAdClose",
// "onOpenAdPaidEvent").
#include <string>

#include "platform/desktop/ads/test_ad_network.h"

namespace platform::desktop {

class TestAppOpenAd : private AdEventSink {
public:
    static constexpr const char* kUnitId = "test-app-open";

    explicit TestAppOpenAd(TestAdNetwork& network);
    ~TestAppOpenAd() override;

    void load();
    // False when no ad has loaded: nothing shows.
    bool show(bool firstOpen);
    bool isLoaded() const;

private:
    void onAdEvent(const AdEvent& event) override;
    std::string fillingNetwork(AdFormat, std::mt19937_64&) override { return "AdMob"; }

    TestAdNetwork& network_;
};

}  // namespace platform::desktop
