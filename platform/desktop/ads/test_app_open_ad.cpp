#include "platform/desktop/ads/test_app_open_ad.h"

#include "sdk/plugin/plugin_messages.h"

namespace platform::desktop {

TestAppOpenAd::TestAppOpenAd(TestAdNetwork& network) : network_(network) { network_.attach(this); }

TestAppOpenAd::~TestAppOpenAd() { network_.detach(this); }

bool TestAppOpenAd::isLoaded() const { return network_.isReady(this, kUnitId); }

void TestAppOpenAd::load() { network_.load(this, AdFormat::Interstitial, kUnitId); }

bool TestAppOpenAd::show(bool) { return network_.show(this, AdFormat::Interstitial, kUnitId); }

void TestAppOpenAd::onAdEvent(const AdEvent& event) {
    if (event.kind == AdEvent::Kind::Hidden)
        mygame::plugin::Android::sendMessage("GameAdsHelperBridge", "onShowOpenNative", "onAdClose");
}

}  // namespace platform::desktop
