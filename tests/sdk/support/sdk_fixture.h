/*
 * The SDK runs here against fakes that the fixture owns: SetUp installs the clock, device and
 * event sink as process-wide pointers, and TearDown takes them out again. A test then calls build
 * or buildScene, which makes a world with one SDK object, fills it while it is inactive and wakes
 * it. Adapters answer loads and shows by posting callbacks to the AdsProcessCB queue, so a test
 * normally sees a result only after pump or run has advanced a frame. The ad on screen ends when
 * the test calls closeFull or closeGift.
 */
#pragma once
// A small SDK scene for tests: an in-memory store, a test clock and device, the deferred queue,
// SDKManager, AdsHelper and test adapters over AdsBase, with analytics events captured.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/folders.h"
#include "engine/storage/store.h"
#include "sdk/api/log_event_api.h"
#include "sdk/ads/ads_base.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/ads/ads_stubs.h"
#include "sdk/plugin/ads_process_cb.h"
#include "sdk/plugin/game_util.h"
#include "sdk/services/analytics_sink.h"
#include "sdk/services/fir_helper.h"
#include "sdk/services/sdk_manager.h"

namespace sdktest {

using mygame::sdk::AD_State;
using mygame::sdk::AdCallBack;

class TestClock final : public mygame::plugin::Android::TimeUtil {
public:
    // Atomic, so another thread may read the time while the test moves it.
    std::atomic<int64_t> ms{1'750'000'000'000};  // a June 2025 afternoon, UTC
    // No time-zone offset is added, so local time equals UTC in tests and day boundaries do not
    // depend on the machine.
    int64_t getTimeLocal() override { return ms.load(); }
};

// Questions are answered from the public fields, which a test may change at any point, and
// requests worth checking are recorded. The remaining calls do nothing or give a fixed answer.
class TestDevice final : public mygame::plugin::Android::GameUtil {
public:
    int memoryMB = 4096;
    bool network = true;
    bool allowShowOpen = true;
    int removeAdsForOpen = 0;
    std::vector<std::string> opened;
    int reviews = 0;  // store-review requests
    std::string getCountryCode(bool) override { return ""; }
    std::string getLanguageCode() override { return ""; }
    void getAdsIdentify() override {}
    std::vector<int> appOpenShowAt;  // the show-at of each configAppOpenAd
    std::vector<bool> appOpenShows;  // each showAppOpenAd: whether for the first open
    // Only the show-at argument is kept; the others are dropped.
    void configAppOpenAd(int, int showAt, int, int, const std::string&) override { appOpenShowAt.push_back(showAt); }
    void setRemoveAds4OpenAds(int flag) override { removeAdsForOpen = flag; }
    void showAppOpenAd(bool first) override { appOpenShows.push_back(first); }
    bool isOpenAdLoaded() override { return false; }
    void setAllowShowOpen(bool allow) override { allowShowOpen = allow; }
    void ShowconsentCMP(bool) override {}
    void appReview() override { ++reviews; }
    void vibrate(int, int) override {}
    int getFreeMem() override { return 0; }
    void setupEnviromentNotify(const std::string&, const std::string&) override {}
    void setupPushNotify(const std::string&) override {}
    int systemMemorySize() override { return memoryMB; }
    int graphicsMemorySize() override { return 512; }
    bool isNetworkReachable() override { return network; }
    void openUrl(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> installed;  // package ids on the device
    bool isAppInstalled(const std::string& id) override {
        return std::find(installed.begin(), installed.end(), id) != installed.end();
    }
};

class EventCapture final : public mygame::sdk::AnalyticsSink {
public:
    void logEvent(const std::string& name, const mygame::sdk::EventParams& params) override {
        // Events may arrive from a thread other than the test's, so writing and counting share
        // this lock. A test that reads events directly while other threads may log has to take it
        // too.
        std::lock_guard lock(mutex);
        events.emplace_back(name, params);
    }
    size_t count(const std::string& name) const {
        std::lock_guard lock(mutex);
        size_t n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& e : events) n += e.first == name;
        return n;
    }
    // Mutable so that the const count can lock it.
    mutable std::mutex mutex;
    std::vector<std::pair<std::string, mygame::sdk::EventParams>> events;
};

// An adapter whose network the test drives: loads answer through the deferred queue as told,
// shows start with AD_SHOW and end only when the test ends them.
class TestAdapter : public mygame::sdk::AdsBase {
public:
    // Only Ok leaves an ad ready to show. Fail and OkWait end the load without one, and Never
    // leaves the loading flag set and the callback unanswered.
    enum class Answer { Ok, Fail, OkWait, Never };
    Answer loadAnswer = Answer::Ok;
    bool answerAtOnce = false;  // answer inside the load call instead of through the queue
    bool refuseShow = false;    // the network refuses a show of its ready ad, which is then gone
    int fullLoads = 0, giftLoads = 0, fullShows = 0, giftShows = 0;

    std::string getname() override { return "test" + std::to_string(adsType); }
    void AdsAwake() override { isEnable = true; }
    void InitAds() override { isEnable = true; }

    void loadFull(bool, AdCallBack cb) override {
        ++fullLoads;
        // Stored before the early returns, so a load requested during an unanswered one replaces
        // the waiting callback without starting a second load. The counter above still goes up, as
        // it counts requests.
        cbFullLoad = std::move(cb);
        if (isFullLoaded) return answer(cbFullLoad, AD_State::AD_LOAD_OK);
        if (isFullLoading) return;
        // Set before respond, which clears it again for every answer but Never.
        isFullLoading = true;
        respond(isFullLoading, isFullLoaded, cbFullLoad);
    }
    void loadGift(AdCallBack cb) override {
        ++giftLoads;
        cbGiftLoad = std::move(cb);
        if (isGiftLoaded) return answer(cbGiftLoad, AD_State::AD_LOAD_OK);
        if (isGiftLoading) return;
        isGiftLoading = true;
        respond(isGiftLoading, isGiftLoaded, cbGiftLoad);
    }
    bool showFull(bool, AdCallBack cb) override {
        // The ad is dropped first, so the check below returns false and a later show fails too
        // until a new load succeeds.
        if (refuseShow) isFullLoaded = false;
        if (!isFullLoaded) return false;
        ++fullShows;
        // A loaded ad serves one show; the next needs another load.
        isFullLoaded = false;
        // Kept after AD_SHOW is posted, because closeFull sends the end state to the same
        // callback.
        cbFullShow = std::move(cb);
        post(cbFullShow, AD_State::AD_SHOW);
        return true;
    }
    bool showGift(AdCallBack cb) override {
        if (refuseShow) isGiftLoaded = false;
        if (!isGiftLoaded) return false;
        ++giftShows;
        isGiftLoaded = false;
        cbGiftShow = std::move(cb);
        post(cbGiftShow, AD_State::AD_SHOW);
        return true;
    }
    // The network reports the end of the ad on screen.
    void closeFull(AD_State end = AD_State::AD_CLOSE) {
        // The end state waits in the queue while onFullClose runs at once, so the adapter's own
        // close step comes before the caller hears of the end.
        post(cbFullShow, end);
        onFullClose();
    }
    void closeGift(bool rewarded) {
        // The reward result is posted ahead of AD_CLOSE, and both go out before a frame runs. A
        // caller therefore gets two states for one close, even when no reward was earned.
        post(cbGiftShow, rewarded ? AD_State::AD_REWARD_OK : AD_State::AD_REWARD_FAIL);
        post(cbGiftShow, AD_State::AD_CLOSE);
        onGiftClose();
    }

    // Banners and native ads are inert: loads never call back and shows report false.
    void tryLoadBanner(int) override {}
    void loadBanner(int, AdCallBack) override {}
    bool showBanner(int, int, int, AdCallBack, float) override { return false; }
    bool showBanner(int, engine::Rect, AdCallBack) override { return false; }
    void hideBanner(int) override {}
    void destroyBanner(int) override {}
    void tryLoadNative() override {}
    void loadNative(AdCallBack) override {}
    bool showNative(engine::Rect, AdCallBack) override { return false; }
    void hideNative() override {}
    void clearCurrFull() override { isFullLoaded = false; }
    void tryLoadFull(bool) override {}
    void clearCurrGift() override { isGiftLoaded = false; }
    void tryloadGift() override {}

protected:
    static void post(const AdCallBack& cb, AD_State state) {
        // The lambda holds its own copy of the callback, so a state already queued still reaches
        // the old receiver if the adapter's field is replaced before the frame. An empty callback
        // is skipped.
        if (cb) mygame::sdk::AdsProcessCB::Enqueue([cb, state] { cb(state); });
    }
    void answer(AdCallBack& cb, AD_State state) {
        // The field is emptied before the call, so each load callback is answered once. With
        // answerAtOnce the callback may start another load from inside itself, and the callback
        // stored by that load is not overwritten afterwards.
        AdCallBack taken = std::exchange(cb, nullptr);
        if (!taken) return;
        if (answerAtOnce) taken(state);
        else post(taken, state);
    }
    void respond(bool& loading, bool& loaded, AdCallBack& cb) {
        // Returning before the flag is cleared keeps the load pending, so further loads of that
        // kind stop at their loading check.
        if (loadAnswer == Answer::Never) return;
        // Both flags are settled before the callback runs, so a callback answered at once can show
        // the ad straight away.
        loading = false;
        loaded = loadAnswer == Answer::Ok;
        answer(cb, loadAnswer == Answer::Ok     ? AD_State::AD_LOAD_OK
                   : loadAnswer == Answer::Fail ? AD_State::AD_LOAD_FAIL
                                                : AD_State::AD_LOAD_OK_WAIT);
    }
};

class SdkFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    TestClock clock;
    TestDevice device;
    EventCapture events;
    engine::log::Capture logs;
    std::unique_ptr<engine::World> world;
    engine::GameObject* sdkObject = nullptr;
    mygame::sdk::AdsHelper* ads = nullptr;
    mygame::sdk::SDKManager* sdkManager = nullptr;
    // Not owned: the adapters are components of sdkObject and die with the world.
    std::map<int, TestAdapter*> adapters;
    // The process id keeps test processes running side by side out of each other's folder.
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("liftshot-sdk-test-" + std::to_string(::getpid()));
    // Adds more components to the SDK object before it wakes.
    std::function<void(engine::GameObject&)> beforeWake;

    void SetUp() override {
        engine::log::setConsole(false);
        engine::Store::instance().openInMemory();
        // What the SDK writes to its data folder (the event log's log.dat) stays out of the user's.
        engine::folders::setDataDir(dataDir.string());
        Myapi::LogEventApi::forget();
        mygame::plugin::Android::GameUtil::install(&device);
        mygame::plugin::Android::TimeUtil::install(&clock);
        // Callbacks left in the queue by an earlier test could refer to objects that no longer
        // exist.
        mygame::sdk::AdsProcessCB::clearAll();
        mygame::sdk::AnalyticsSinks::engine = &events;
    }

    void TearDown() override {
        // The world goes first, while the fake clock, device and sink are still installed for
        // whatever its components do on destruction. Callbacks they queue on the way out are then
        // dropped by the clearAll below.
        world.reset();
        mygame::sdk::AdsProcessCB::clearAll();
        mygame::sdk::AnalyticsSinks::engine = nullptr;
        mygame::sdk::FIRhelper::listWaitLog.clear();
        Myapi::LogEventApi::forget();
        // The overload taking an error code does not throw on a file-system error, so a failed
        // cleanup does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
        engine::folders::setDataDir("");
        // The installed pointers refer to members of this fixture, so they must be gone before it
        // is destroyed.
        mygame::plugin::Android::GameUtil::install(nullptr);
        mygame::plugin::Android::TimeUtil::install(nullptr);
    }

    // Creates the SDK scene, with the adapters `addAdapters` puts on sdkObject and in the slots
    // of `ads`, then runs one frame so that every component has started.
    void buildScene(const std::function<void()>& addAdapters) {
        using namespace mygame::sdk;
        world = std::make_unique<engine::World>();
        sdkObject = world->createObject("SDK");
        // Inactive while it is being filled, so no component wakes before the others exist and the
        // adapter slots of ads are set.
        sdkObject->setActive(false);
        sdkObject->addComponent<AdsProcessCB>();
        sdkManager = sdkObject->addComponent<SDKManager>();
        ads = sdkObject->addComponent<AdsHelper>();
        // Must be set before the object wakes, or the components could act on the defaults.
        ads->isFullLoadStart = ads->isGiftLoadStart = false;
        addAdapters();
        // Runs after the adapters are in place, so the hook can rely on ads, sdkManager and
        // adapters.
        if (beforeWake) beforeWake(*sdkObject);
        sdkObject->setActive(true);
        world->frame(kFrame);
    }

    // The SDK scene with one test adapter per network number.
    template <class Adapter = TestAdapter>
    void build(const std::vector<int>& networks) {
        using namespace mygame::sdk;
        // Capturing by reference is fine because buildScene calls the function before it returns.
        buildScene([&] { addTestAdapters<Adapter>(networks); });
    }

    template <class Adapter = TestAdapter>
    void addTestAdapters(const std::vector<int>& networks) {
        using namespace mygame::sdk;
        for (int n : networks) {
            auto* a = sdkObject->addComponent<Adapter>();
            a->adsType = n;
            // Needs ads to exist already, so this function belongs inside the addAdapters step of
            // buildScene.
            a->advhelper = ads;
            // A number listed twice adds two components, and the map and slot keep the later one.
            adapters[n] = a;
            // A number without a case still gets a component and a map entry, but no slot in ads.
            switch (n) {
                // The two AdMob numbers fill a pair of slots: a plain AdsAdmob component in one
                // and the test adapter in the other.
                case network::AdmobMy: ads->adsAdmob = sdkObject->addComponent<AdsAdmob>(); ads->adsAdmobMy = a; break;
                case network::AdmobMyLower:
                    ads->adsAdmobLower = sdkObject->addComponent<AdsAdmob>();
                    ads->adsAdmobMyLower = a;
                    break;
                case network::Facebook: ads->adsFb = a; break;
                case network::Unity: ads->adsUnity = a; break;
                case network::IronSource: ads->adsIron = a; break;
                case network::ApplovinMax: ads->adsApplovinMax = a; break;
                case network::ApplovinMaxLow: ads->adsApplovinMaxLow = a; break;
                case network::MoPub: ads->adsMopb = a; break;
            }
        }
    }

    // Throws std::out_of_range for a number that was not built.
    TestAdapter& adapter(int n) { return *adapters.at(n); }

    // Advances the device clock and the game by `seconds`, frame by frame.
    void run(float seconds) {
        // Rounds to the nearest whole frame and runs at least one: 0.3 s gives 18 frames, and 0 s
        // still gives 1.
        int frames = std::max(1, static_cast<int>(seconds / kFrame + 0.5f));
        int64_t start = clock.ms;
        for (int i = 1; i <= frames; ++i) {
            // Worked out from the start each time, so truncation does not add up: 0.05 s takes 3
            // frames, at 16, 33 and 50 ms. The clock moves before the frame, so components see the
            // new time.
            clock.ms = start + static_cast<int64_t>(1000.0 * seconds * i / frames);
            world->frame(kFrame);
        }
    }
    // One frame: queued callbacks run.
    void pump() { world->frame(kFrame); }

    // Sets the interstitial and rewarded orders of the record in force and rebuilds the lists.
    void setOrders(std::vector<int> fullCircle, std::vector<int> fullRe, std::vector<int> giftCircle = {},
                   std::vector<int> giftRe = {}) {
        // A reference, so the record in force itself is changed. Gift orders left out of the call
        // become empty rather than keeping their earlier values.
        auto& cfg = *ads->currConfig;
        cfg.fullStepShowCircle = std::move(fullCircle);
        cfg.fullStepShowRe = std::move(fullRe);
        cfg.giftStepShowCircle = std::move(giftCircle);
        cfg.giftStepShowRe = std::move(giftRe);
        // The helper's lists must be rebuilt after the record changes for the new orders to count.
        ads->initAllLists();
    }
};

// Records every state a callback receives.
struct StateLog {
    std::vector<AD_State> states;
    AdCallBack callback() {
        // The callback points at this log, so the log must stay in place and outlive every queued
        // callback that may still run.
        return [this](AD_State s) { states.push_back(s); };
    }
    size_t count(AD_State s) const { return std::count(states.begin(), states.end(), s); }
};

}  // namespace sdktest
