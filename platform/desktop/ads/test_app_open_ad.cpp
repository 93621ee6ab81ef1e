/*
 * Passes load, show and ready queries for one fixed interstitial unit to the test network, and
 * turns two of its events into text messages for the game's ad bridge.
 */
#include "platform/desktop/ads/test_app_open_ad.h"

#include <cmath>
#include <string>

#include "sdk/plugin/plugin_messages.h"

namespace platform::desktop {

TestAppOpenAd::TestAppOpenAd(TestAdNetwork& network) : network_(network) { network_.attach(this); }

TestAppOpenAd::~TestAppOpenAd() { network_.detach(this); }

bool TestAppOpenAd::isLoaded() const { return network_.isReady(this, kUnitId); }

void TestAppOpenAd::load() { network_.load(this, AdFormat::Interstitial, kUnitId); }

bool TestAppOpenAd::show(bool) { return network_.show(this, AdFormat::Interstitial, kUnitId); }

// Other kinds, LoadFailed among them, are ignored, so the outcome of a load is learned by asking
// isLoaded. Revenue of 0.0123 is sent as "3;USD;12300".
void TestAppOpenAd::onAdEvent(const AdEvent& event) {
    using mygame::plugin::Android::sendMessage;
    if (event.kind == AdEvent::Kind::Hidden) sendMessage("GameAdsHelperBridge", "onShowOpenNative", "onAdClose");
    // As the phone's plug-in reports its app-open ad's revenue: precision 3 (precise), currency,
    // micros.
    if (event.kind == AdEvent::Kind::RevenuePaid)
        sendMessage("GameAdsHelperBridge", "onOpenAdPaidEvent",
                    "3;USD;" + std::to_string(std::llround(event.fill.revenueUsd * 1e6)));
}

}  // namespace platform::desktop
