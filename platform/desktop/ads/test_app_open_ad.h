#pragma once
// The plug-in's own app-open ad on the desktop: a full-screen creative of the test network under
// the unit "test-app-open", loaded the first time it is asked for and shown as soon as it has
// loaded. Its close reaches the bridge as the phone's does ("onShowOpenNative" "onAdClose").
#include <atomic>
#include <string>

#include "platform/desktop/ads/test_ad_network.h"

namespace platform::desktop {

class TestAppOpenAd : private AdEventSink {
public:
    static constexpr const char* kUnitId = "test-app-open";

    explicit TestAppOpenAd(TestAdNetwork& network);
    ~TestAppOpenAd() override;

    void show(bool firstOpen);
    bool isLoaded() const;

private:
    void onAdEvent(const AdEvent& event) override;
    std::string fillingNetwork(AdFormat, std::mt19937_64&) override { return "AdMob"; }

    TestAdNetwork& network_;
    std::atomic<bool> showWhenLoaded_{false};
};

}  // namespace platform::desktop
