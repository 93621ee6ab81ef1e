#include "apps/common/sdk_runtime.h"

#include <chrono>

#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/storage/device.h"
#include "engine/storage/folders.h"
#include "engine/ui/button.h"
#include "sdk/ads/ads_admob_my.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/ads/ads_max.h"
#include "sdk/ads/ads_stubs.h"
#include "sdk/ads/game_ads_helper_bridge.h"
#include "sdk/ads/my_ads_open.h"
#include "sdk/api/api_manager.h"
#include "sdk/api/api_settings.h"
#include "sdk/plugin/ads_admob_my_bridge.h"
#include "sdk/plugin/ads_process_cb.h"
#include "sdk/plugin/game_helper.h"
#include "sdk/services/adjust_helper.h"
#include "sdk/services/fir_helper.h"
#include "sdk/services/image_loader.h"
#include "sdk/services/sdk_manager.h"

namespace apps {

using namespace mygame::sdk;
using platform::desktop::AdScheduler;
using platform::desktop::DesktopAds;

// The device clock of a simulated run: the wall clock at start plus the network's simulated
// time, so the calendar is today's and every ad time stamp moves with the frames.
class SdkRuntime::DeviceClock final : public mygame::plugin::Android::TimeUtil {
public:
    DeviceClock(platform::desktop::TestAdNetwork& network, std::optional<int64_t> startMs)
        : network_(network),
          startMs_(startMs ? *startMs
                           : std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count()) {}
    int64_t getTimeLocal() override { return startMs_ + network_.nowMs(); }
    int64_t startMs() const { return startMs_; }

private:
    platform::desktop::TestAdNetwork& network_;
    const int64_t startMs_;
};

namespace {

// The studio's desktop unit ids: MAX-like ids for the mediation network, AdMob-form ids for
// the native module. They only have to be told apart by the test network.
void setMaxIds(AdsMax& max) {
    max.android_app_id = "liftshot-desktop-sdk-key";
    max.android_bn_id = "max-banner";
    max.android_full_id = "max-interstitial";
    max.android_splash_id = "max-splash-interstitial";
    max.android_gift_id = "max-rewarded";
}

void setAdmobIds(AdsBase& admob, const std::string& prefix) {
    admob.android_app_id = prefix + "~3347511713";
    admob.android_bn_id = prefix + "/6300978111";
    admob.android_full_id = prefix + "/1033173712";
    admob.android_splash_id = prefix + "/9257395921";
    admob.android_gift_id = prefix + "/5224354917";
}

constexpr const char* kRemoteDefaults = "remote/ads_remote_defaults.json";

// The attribution events of the studio's account, indexed by AdjustEventName: the three ad
// events, the resource events and the retention event. Desktop tokens only name the event.
std::vector<MyAdjustEvent> adjustEvents() {
    std::vector<MyAdjustEvent> events(static_cast<size_t>(AdjustEventName::Retention) + 1);
    auto set = [&](AdjustEventName name, const char* text) {
        events[static_cast<size_t>(name)] = {text, std::string("desktop_") + text, std::string("desktop_") + text};
    };
    set(AdjustEventName::AdsFull, "AdsFull");
    set(AdjustEventName::AdsGift, "AdsGift");
    set(AdjustEventName::AdsTotal, "AdsTotal");
    set(AdjustEventName::ResGet, "ResGet");
    set(AdjustEventName::ResSpend, "ResSpend");
    set(AdjustEventName::Retention, "Retention");
    return events;
}

// Remote values from the settings' source over the bundled defaults. A run with a window (or
// its replay) hands a web address's answer to the SDK's deferred queue, so the frame that
// completes the fetch is the one a recording keeps; a headless run reads it where it asks.
platform::desktop::DesktopRemoteConfig::Settings remoteSettings(const AppSettings& settings,
                                                                const SdkRuntime::Options& options) {
    platform::desktop::DesktopRemoteConfig::Settings remote;
    remote.source = settings.remoteConfig;
    remote.defaultsFile = engine::folders::contentDir() + "/" + kRemoteDefaults;
    remote.pushToken = "desktop-push-" + engine::device::uniqueId();
    remote.answerInline = options.simulatedClock;
    if (!options.headless)
        remote.toMainThread = [](std::function<void()> work) { AdsProcessCB::Enqueue(std::move(work)); };
    if (options.simulatedClock)
        remote.clockMs = [] { return mygame::plugin::Android::TimeUtil::current().getTimeLocal(); };
    return remote;
}

std::unique_ptr<DesktopAds> makeAds(const AppSettings& settings, bool headless, AdScheduler::Clock clock) {
    std::string why;
    if (auto ads = DesktopAds::create(settings.adTestProfile, headless, &why, clock)) return ads;
    engine::log::warn("settings: ad test profile " + settings.adTestProfile + ": " + why + "; using the built-in profile");
    return DesktopAds::create("", headless, nullptr, clock);
}

// The SDK's own canvas over the game: the waiting overlays and the place of the splash. Content
// without it (test content) runs without overlays and without a splash.
void addOverlays(engine::World& world, SDKManager& manager, AdsHelper& helper) {
    constexpr const char* kOverlays = "Popup/SdkOverlays";
    std::shared_ptr<const engine::Template> t = world.resources().load<engine::Template>(kOverlays);
    if (!t) return;
    engine::GameObject* overlays = world.instantiate(*t);
    world.dontDestroyOnLoad(overlays);
    auto child = [&](const char* name) -> engine::GameObject* {
        engine::Transform* found = overlays->transform().find(name);
        return found ? &found->gameObject() : nullptr;
    };
    manager.PopupShowFirstAds = child("WaitShowFirstAds");
    manager.CanvasLoading = child("CanvasLoading");
    helper.bgFullGift = child("BgFullGift");
    if (engine::Transform* close = overlays->transform().find("BgFullGift/Close"))
        if (auto* button = close->gameObject().getComponent<engine::Button>())
            button->onClick.addListener([] {
                if (AdsHelper::Instance) AdsHelper::Instance->onclickCloseFullGiftControl();
            });
}

}  // namespace

void connectAppOpenAd(platform::desktop::DesktopPlugin& plugin, platform::desktop::DesktopAds& ads) {
    plugin.appOpenShow = [&ads](bool first) { ads.appOpen().show(first); };
    plugin.appOpenLoaded = [&ads] { return ads.appOpen().isLoaded(); };
    plugin.appOpenLoad = [&ads] { ads.appOpen().load(); };
}

void disconnectAppOpenAd(platform::desktop::DesktopPlugin& plugin) {
    plugin.appOpenShow = nullptr;
    plugin.appOpenLoaded = nullptr;
    plugin.appOpenLoad = nullptr;
}

SdkRuntime::SdkRuntime() = default;

SdkRuntime::~SdkRuntime() {
    if (clock_ && &mygame::plugin::Android::TimeUtil::current() == clock_.get())
        mygame::plugin::Android::TimeUtil::install(nullptr);
}

bool SdkRuntime::start(engine::World& world, const std::string& dataDir, const AppSettings& settings, Options options,
                       std::string* why) {
    if (options.device) {
        device_ = *options.device;
    } else {
        device_.country = settings.country;
        device_ = platform::desktop::DesktopPlugin::resolved(device_);
    }
    if (!services_.start(dataDir, device_, remoteSettings(settings, options), why)) return false;
    ads_ = makeAds(settings, options.headless, options.simulatedClock ? AdScheduler::Clock::Simulated : AdScheduler::Clock::Real);
    // The plug-in's own app-open ad is the test network's.
    connectAppOpenAd(*services_.plugin(), *ads_);
    if (options.simulatedClock) {
        clock_ = std::make_unique<DeviceClock>(ads_->network(), options.clockStartMs);
        mygame::plugin::Android::TimeUtil::install(clock_.get());
    }
    createSdkObjects(world, settings);
    return true;
}

engine::GameObject* createSdkObjects(engine::World& world, const AppSettings& settings, bool apiClient) {
    // One object that survives every scene load; it wakes once all its parts are set.
    engine::GameObject* sdk = world.createObject("SDK");
    sdk->setActive(false);
    world.dontDestroyOnLoad(sdk);
    sdk->addComponent<AdsProcessCB>();
    sdk->addComponent<mygame::plugin::Android::GameHelper>();
    sdk->addComponent<mygame::plugin::Android::GameAdsHelperBridge>();
    sdk->addComponent<mygame::plugin::Android::AdsAdmobMyBridge>();
    sdk->addComponent<mygame::plugin::Android::AdsAdmobMyLowBridge>();
    sdk->addComponent<FIRhelper>();
    auto* adjust = sdk->addComponent<AdjustHelper>();
    adjust->appTokenAndroid = "liftshot-desktop";
    adjust->listEvent = adjustEvents();
    sdk->addComponent<SDKManager>();
    sdk->addComponent<mygame::sdk::ImageLoader>();
    sdk->addComponent<mygame::sdk::MyAdsOpen>();
    Myapi::ApiSettings::current().apiServer = settings.apiServer;
    Myapi::ApiSettings::current().logServer = settings.logServer;
    if (apiClient) sdk->addComponent<Myapi::ApiManager>();

    auto* helper = sdk->addComponent<AdsHelper>();
    helper->AdmobAppID4Android = "ca-app-pub-3940256099942544~3347511713";
    helper->OpenAdIdAndroid = "ca-app-pub-3940256099942544/9257395921";
    auto adapter = [&]<class A>(A* a) {
        a->advhelper = helper;
        return a;
    };
    helper->adsAdmob = adapter(sdk->addComponent<AdsAdmob>());
    helper->adsAdmobMy = adapter(sdk->addComponent<AdsAdmobMy>());
    setAdmobIds(*helper->adsAdmobMy, "ca-app-pub-3940256099942544");
    helper->adsAdmobLower = adapter(sdk->addComponent<AdsAdmob>());
    helper->adsAdmobMyLower = adapter(sdk->addComponent<AdsAdmobMyLow>());
    setAdmobIds(*helper->adsAdmobMyLower, "ca-app-pub-3940256099942545");
    auto* max = adapter(sdk->addComponent<AdsMax>());
    setMaxIds(*max);
    helper->adsApplovinMax = max;

    addOverlays(world, *sdk->getComponent<SDKManager>(), *helper);
    sdk->setActive(true);
    return sdk;
}

int64_t SdkRuntime::clockStartMs() const { return clock_ ? clock_->startMs() : 0; }

bool SdkRuntime::creativeOnScreen() const { return ads_ && ads_->network().creativeShowing(); }

void SdkRuntime::advance(int64_t ms) {
    if (ads_ && ads_->network().scheduler().clock() == AdScheduler::Clock::Simulated) ads_->network().scheduler().advance(ms);
}

void SdkRuntime::focusChanged(bool focused) {
    if (!focused) {
        wentToBack_ = true;
        return;
    }
    // The window's first focus at start is no return.
    if (!wentToBack_ || !services_.plugin()) return;
    wentToBack_ = false;
    services_.plugin()->returnToFront();
}

}  // namespace apps
