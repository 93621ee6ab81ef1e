// The timed ad removal: its start and its end are minutes of the API server's clock, so the
// device clock cannot stretch it.
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/ads/ads_helper_internal.h"
#include "sdk/api/api_manager.h"
#include "sdk/services/sdk_manager.h"

namespace mygame::sdk {

using detail::nowMs;
using detail::store;

namespace {

constexpr float kRetrySeconds = 60.f;

int minuteOf(int64_t ms) { return static_cast<int>(ms / 60000); }

}  // namespace

// Stores the server's minute together with the device's minute at that moment. isRemoveAdsInterval
// needs the two as a pair, because it adds the device time passed since to the server time.
void AdsHelper::takeServerTime(int64_t serverMs) {
    if (!SDKManager::Instance) return;
    SDKManager::Instance->timeOnline = minuteOf(serverMs);
    SDKManager::Instance->timeWhenGetOnline = minuteOf(nowMs());
}

// The removal starts only once the server has answered; result gets false when there is no
// ApiManager, the request fails or this helper is gone.
void AdsHelper::removeAdsWithTimeInterval(int timeIntervalInHour, std::function<void(bool)> result) {
    Myapi::ApiManager* api = Myapi::ApiManager::Instance;
    if (!api) {
        engine::log::warn("mysdk: adshelper removeAdsWithTimeInterval: no ApiManager");
        if (result) result(false);
        return;
    }
    engine::Ref<AdsHelper> self(this);
    api->getTimeOnline([self, timeIntervalInHour, result](bool ok, int64_t ms) {
        if (ok && self) {
            self->takeServerTime(ms);
            // Kept in minutes, so 2 hours are stored as 120.
            store().setInt("ads_remove_inval", timeIntervalInHour * 60);
            store().setInt("ads_remove_inval_tbegin", minuteOf(ms));
        }
        if (result) result(ok && self);
    });
}

// Makes one request plus up to triesLeft retries, so 2 means at most three requests, each retry a
// minute after the failure.
void AdsHelper::fetchTimeForRemoval(int triesLeft) {
    Myapi::ApiManager* api = Myapi::ApiManager::Instance;
    if (!api) return;
    engine::Ref<AdsHelper> self(this);
    api->getTimeOnline([self, triesLeft](bool ok, int64_t ms) {
        if (!self) return;
        ++self->countTryCheckRemoveInterval_;
        if (ok) return self->takeServerTime(ms);
        if (triesLeft <= 0) return;
        // The helper and the count are passed as parameters, not captured: the lambda is a
        // temporary gone before the wait ends, while parameters live in the coroutine's frame.
        self->startCoroutine([](AdsHelper* helper, int left) -> engine::Co {
            co_await engine::wait(kRetrySeconds);
            helper->fetchTimeForRemoval(left - 1);
        }(self.get(), triesLeft));
    });
}

}  // namespace mygame::sdk
