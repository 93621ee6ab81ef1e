/*
 * Builds the desktop ad stack from a settings file and publishes its SDK and Java runtime through
 * global install points for as long as the object lives.
 */
#include "platform/desktop/ads/desktop_ads.h"

namespace platform::desktop {

std::unique_ptr<DesktopAds> DesktopAds::create(const std::string& settingsPath, bool headless, std::string* why,
                                               AdScheduler::Clock clock) {
    AdProfile profile;
    if (!settingsPath.empty() && !AdProfile::load(settingsPath, profile, why)) return nullptr;
    // Can only switch headless on: a profile that already asks for it stays headless.
    if (headless) profile.headless = true;
    return std::make_unique<DesktopAds>(std::move(profile), clock);
}

DesktopAds::DesktopAds(AdProfile profile, AdScheduler::Clock clock)
    : network_(std::move(profile), clock), max_(network_), java_(network_), appOpen_(network_) {
    mygame::sdk::MaxSdk::install(&max_);
    mygame::plugin::Android::JavaRuntime::install(&java_);
}

DesktopAds::~DesktopAds() {
    // Another instance may have installed itself since, and its registration must stay.
    if (mygame::sdk::MaxSdk::current() == &max_) mygame::sdk::MaxSdk::install(nullptr);
    if (mygame::plugin::Android::JavaRuntime::current() == &java_) mygame::plugin::Android::JavaRuntime::install(nullptr);
}

}  // namespace platform::desktop
