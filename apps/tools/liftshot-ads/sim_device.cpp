#include "apps/tools/liftshot-ads/sim_device.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "apps/common/sdk_runtime.h"
#include "engine/storage/folders.h"
#include "engine/core/world.h"
#include "platform/desktop/ads/desktop_ads.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/api/log_event_api.h"
#include "sdk/plugin/ads_process_cb.h"
#include "sdk/plugin/game_helper.h"
#include "sdk/plugin/plugin_messages.h"
#include "sdk/services/fir_helper.h"

namespace liftshot::tools {

using platform::desktop::AdScheduler;

namespace {

constexpr int64_t kIdleFrameMs = 3000;  // game-time routines of the SDK run at most this late
constexpr int kDeviceMemoryMB = 4096;  // above the low-memory banner switch of the policy

// Midnight, local time, of the first simulated day (a fixed date, so every run sees the same
// calendar): the SDK tells days apart by the local date.
int64_t firstMidnightMs() {
    std::tm day{};
    day.tm_year = 2026 - 1900;
    day.tm_mon = 0;
    day.tm_mday = 5;
    day.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&day)) * 1000;
}

// Draws of one launch's network: a seed of its own from the device's seed and the launch.
uint64_t launchSeed(uint64_t seed, uint64_t launch) {
    uint64_t z = seed * 0x9E3779B97F4A7C15ull + launch + 1;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

// Device time: while the app runs it is the launch time plus the network's simulated time, so
// every SDK time stamp moves with the network's events; between launches it stands where the
// last launch left it until the next launch moves it on.
class SimDevice::Clock final : public mygame::plugin::Android::TimeUtil {
public:
    int64_t getTimeLocal() override { return epochMs_ + nowMs(); }
    int64_t nowMs() const { return network_ ? baseMs_ + network_->nowMs() : baseMs_; }
    void attach(platform::desktop::TestAdNetwork& network, int64_t atMs) {
        network_ = &network;
        baseMs_ = atMs - network.nowMs();
    }
    void detach() {
        baseMs_ = nowMs();
        network_ = nullptr;
    }

private:
    const int64_t epochMs_ = firstMidnightMs();
    int64_t baseMs_ = 0;
    platform::desktop::TestAdNetwork* network_ = nullptr;
};

SimDevice::SimDevice(Options options, CloseListener onClose)
    : options_(std::move(options)),
      onClose_(std::move(onClose)),
      plugin_({.country = options_.country, .systemMemoryMB = kDeviceMemoryMB, .openLinks = false}),
      clock_(std::make_unique<Clock>()) {
    // A new phone: no event-log entries of an earlier device.
    Myapi::LogEventApi::forget();
    std::filesystem::remove(std::filesystem::path(engine::folders::dataDir()) / Myapi::LogEventApi::kFileName);
    plugin_.install();
    mygame::plugin::Android::TimeUtil::install(clock_.get());
}

SimDevice::~SimDevice() {
    quit();
    mygame::plugin::Android::TimeUtil::install(nullptr);
    mygame::plugin::Android::GameUtil::install(nullptr);
}

void SimDevice::launch(int64_t deviceMs) {
    quit();
    platform::desktop::AdProfile profile = options_.profile;
    profile.seed = launchSeed(options_.seed, launches_++);
    profile.headless = true;
    ads_ = std::make_unique<platform::desktop::DesktopAds>(std::move(profile), AdScheduler::Clock::Stepped);
    clock_->attach(ads_->network(), std::max(deviceMs, clock_->nowMs()));
    // The plug-in's own app-open ad is this launch's test network's.
    apps::connectAppOpenAd(plugin_, *ads_);
    world_ = std::make_unique<engine::World>();
    // No remote source (the values are handed over below) and no studio servers: the SDK's event
    // log keeps its entries in the data folder, as a phone offline does.
    apps::AppSettings settings;
    settings.remoteConfig.clear();
    apps::createSdkObjects(*world_, settings, /*apiClient=*/false);
    creativeWasShowing_ = false;
    frame(0);
    // As the remote source delivers at its start, after every other SDK object has started.
    mygame::sdk::FIRhelper::parserConfig([this](const std::string& key) {
        auto it = options_.remoteValues.find(key);
        return it == options_.remoteValues.end() ? std::string() : it->second;
    });
}

void SimDevice::quit() {
    if (!world_) return;
    // The SDK's objects go before the networks they call.
    world_->destroyAll();
    world_.reset();
    mygame::sdk::AdsProcessCB::clearAll();
    clock_->detach();
    apps::disconnectAppOpenAd(plugin_);
    ads_.reset();
}

int64_t SimDevice::nextFrameMs(int64_t left) {
    // The frame lands on the next thing due: the network's next event or the deferred queue's
    // next action (on the clock that never jumps), at least 1 ms on so that time always moves.
    const AdScheduler& scheduler = ads_->network().scheduler();
    int64_t step = std::min(left, kIdleFrameMs);
    if (const int64_t due = scheduler.nextDueMs(); due >= 0) step = std::min(step, due - scheduler.nowMs());
    if (const int64_t due = mygame::sdk::AdsProcessCB::nextDueMs(); due >= 0)
        step = std::min(step, due - mygame::plugin::Android::TimeUtil::current().getElapsedMs());
    return std::clamp<int64_t>(step, 1, std::max<int64_t>(left, 1));
}

void SimDevice::frame(int64_t ms) {
    platform::desktop::TestAdNetwork& network = ads_->network();
    network.scheduler().advance(ms);
    // A creative covers the app: the game's clock stands still under it.
    world_->frame(network.creativeShowing() ? 0.f : static_cast<float>(ms) / 1000.f);
    const bool showing = network.creativeShowing();
    if (showing && !creativeWasShowing_) creativeFormat_ = network.creative().format;
    if (!showing && creativeWasShowing_ && onClose_) onClose_(creativeFormat_, nowMs());
    creativeWasShowing_ = showing;
}

void SimDevice::run(double seconds) {
    runUntil([] { return false; }, seconds);
}

bool SimDevice::runUntil(const std::function<bool()>& done, double maxSeconds) {
    const int64_t end = nowMs() + static_cast<int64_t>(maxSeconds * 1000);
    while (!done()) {
        const int64_t left = end - nowMs();
        if (left <= 0) return false;
        frame(nextFrameMs(left));
    }
    return true;
}

void SimDevice::leaveApp(double seconds) {
    using mygame::plugin::Android::sendMessage;
    sendMessage("GameAdsHelperBridge", "gameIsResignActive", "");
    frame(0);
    world_->applicationPause(true);
    // Away: the networks' answers arrive and wait in the queue; no frame runs.
    ads_->network().scheduler().advance(static_cast<int64_t>(seconds * 1000));
    world_->applicationPause(false);
    sendMessage("GameAdsHelperBridge", "gameIsBecomeActive", "");
    // Back at the front: the plug-in's app-open moment, as on the phone.
    plugin_.returnToFront();
    frame(0);
}

int64_t SimDevice::nowMs() const { return clock_->nowMs(); }

mygame::sdk::AdsHelper& SimDevice::ads() { return *mygame::sdk::AdsHelper::Instance; }

platform::desktop::TestAdNetwork& SimDevice::network() { return ads_->network(); }

}  // namespace liftshot::tools
