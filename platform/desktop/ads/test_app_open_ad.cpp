#include "platform/desktop/ads/test_app_open_ad.h"

#include "sdk/plugin/plugin_messages.h"

namespace platform::desktop {

TestAppOpenAd::TestAppOpenAd(TestAdNetwork& network) : network_(network) { network_.attach(this); }

TestAppOpenAd::~TestAppOpenAd() { network_.detach(this); }

bool TestAppOpenAd::isLoaded() const { return network_.isReady(this, kUnitId); }

void TestAppOpenAd::show(bool) {
    if (network_.show(this, AdFormat::Interstitial, kUnitId)) return;
    showWhenLoaded_ = true;
    network_.load(this, AdFormat::Interstitial, kUnitId);
}

void TestAppOpenAd::onAdEvent(const AdEvent& event) {
    using mygame::plugin::Android::sendMessage;
    switch (event.kind) {
        case AdEvent::Kind::Loaded:
            if (showWhenLoaded_.exchange(false)) network_.show(this, AdFormat::Interstitial, kUnitId);
            break;
        case AdEvent::Kind::LoadFailed: showWhenLoaded_ = false; break;
        case AdEvent::Kind::Hidden: sendMessage("GameAdsHelperBridge", "onShowOpenNative", "onAdClose"); break;
        default: break;
    }
}

}  // namespace platform::desktop
