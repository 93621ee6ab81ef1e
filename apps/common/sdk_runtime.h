#pragma once
// The SDK of a desktop run: the desktop stand-ins for what the phone supplies (device plug-in,
// analytics files, the test ad network from the settings' profile) and the SDK's persistent
// scene objects (the deferred queue, GameHelper, GameAdsHelperBridge, FIRhelper, SDKManager,
// AdsHelper with its adapters and the native AdMob bridges, remote configuration), created
// before the first scene so that the game's ad calls reach real ad flows.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "apps/common/app_settings.h"
#include "engine/core/world.h"
#include "platform/desktop/ads/desktop_ads.h"
#include "platform/desktop/desktop_services.h"

namespace apps {

// The SDK's persistent object "SDK" with every part and adapter of a desktop run, awake, reading
// the remote configuration from the settings' source (empty: none) and talking to their API and
// log servers (empty: none). The desktop stand-ins (plug-in, ad networks, clock) must be
// installed first. Without `apiClient` there is no ApiManager: as with no servers set, the event
// log keeps its entries (for runs of thousands of launches, where the client's network thread
// per launch would cost more than the ads).
engine::GameObject* createSdkObjects(engine::World& world, const AppSettings& settings, bool apiClient = true);

// Makes `plugin`'s own app-open ad the test network's (`TestAppOpenAd`) until `ads` goes:
// disconnectAppOpenAd first.
void connectAppOpenAd(platform::desktop::DesktopPlugin& plugin, platform::desktop::DesktopAds& ads);
void disconnectAppOpenAd(platform::desktop::DesktopPlugin& plugin);

class SdkRuntime {
public:
    struct Options {
        bool headless = false;  // creatives close by themselves after their duration
        // The network's and the device's clock move only by advance(), in step with the frames
        // (headless runs: deterministic, and ad timings keep pace with game time).
        bool simulatedClock = false;
        // Simulated clock: the device clock's start, ms since the epoch (none: the wall clock now).
        std::optional<int64_t> clockStartMs;
        // The device facts (a replay: the recorded ones); none: this machine's, with the
        // settings' country.
        std::optional<platform::desktop::DesktopPluginSettings> device;
    };

    SdkRuntime();
    ~SdkRuntime();
    SdkRuntime(const SdkRuntime&) = delete;
    SdkRuntime& operator=(const SdkRuntime&) = delete;

    // False with the reason when a data-folder file cannot be opened. A bad ad profile is
    // logged and the bundled one (else the built-in defaults) is used.
    bool start(engine::World& world, const std::string& dataDir, const AppSettings& settings, Options options,
               std::string* why);

    // A full-screen test creative covers the game: the game stands still meanwhile, as it does
    // on a phone while an ad's own screen is in front.
    bool creativeOnScreen() const;
    // Simulated clock only: moves the network's and the device's time on by `ms`.
    void advance(int64_t ms);
    // The app lost (false) or got back (true) the front: the window's focus, a headless run's
    // scripted return. A return after a loss is the plug-in's app-open moment. The world's own
    // pause notice is the caller's (the window sends it as it polls).
    void focusChanged(bool focused);

    platform::desktop::DesktopAds& ads() { return *ads_; }
    // The remote-configuration service of the run (after start).
    platform::desktop::DesktopRemoteConfig& remoteConfig() { return *services_.remoteConfig(); }
    // The device facts in use, resolved from this machine where they were not given.
    const platform::desktop::DesktopPluginSettings& device() const { return device_; }
    // Simulated clock: the device clock's start, ms since the epoch; 0 otherwise.
    int64_t clockStartMs() const;

private:
    class DeviceClock;

    platform::desktop::DesktopServices services_;
    platform::desktop::DesktopPluginSettings device_;
    std::unique_ptr<platform::desktop::DesktopAds> ads_;
    std::unique_ptr<DeviceClock> clock_;
    bool wentToBack_ = false;
};

}  // namespace apps
