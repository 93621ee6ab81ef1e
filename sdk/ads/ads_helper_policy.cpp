// Remove-ads flags, the ad-free window, the showing flag, the overlay, the missing-callback guard
// and the show counters.
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/ads/ads_helper_internal.h"
#include "sdk/plugin/ads_process_cb.h"
#include "sdk/plugin/game_util.h"
#include "sdk/services/fir_helper.h"
#include "sdk/services/sdk_manager.h"

namespace mygame::sdk {

using detail::nowMs;
using detail::store;

namespace {

constexpr int64_t kShowingFlagExpiryMs = 30000;
constexpr int kNoAdsWindowMinutes = 240;

int currentMinute() { return static_cast<int>(nowMs() / 60000); }

// Pads to at least three digits, so 7 becomes prefix007, while 1234 keeps its four digits.
std::string threeDigits(const char* prefix, int value) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%03d", prefix, value);
    return text;
}

}  // namespace

// With flagCheckGift 1 only bits 2 and 4 count, otherwise any bit does. Stored flags of 1
// therefore give true for 0 and false for 1.
bool AdsHelper::isRemoveAds(int flagCheckGift) {
    int flags = store().getInt("key_mem_rm_ads", 0);
    if (flagCheckGift == 1) return (flags & (2 | 4)) != 0;
    return flags != 0;
}

// Flags add up: setting 4 over a stored 1 leaves 5.
void AdsHelper::setRemoveAds(int flag) {
    store().setInt("key_mem_rm_ads", store().getInt("key_mem_rm_ads", 0) | flag);
    // A banner on screen goes with the removal.
    if (Instance && isRemoveAds(0)) Instance->hideBanner(0);
}

// Drops bit 4 and anything above it and keeps bits 1 and 2, so 7 becomes 3.
void AdsHelper::resetAdsSub() { store().setInt("key_mem_rm_ads", store().getInt("key_mem_rm_ads", 0) & (1 | 2)); }

// A set bit means enabled: a mask of 5 leaves flags 0 and 2 on and disables flag 1. A blocked
// region disables them whatever the mask says.
bool AdsHelper::isDisableAds(int flag) const {
    return regionBlocked_ || (currConfig->maskAdsStatus & (1 << flag)) == 0;
}

bool AdsHelper::isNoAdsTime() const {
    if (!store().hasKey("time_start_noads_fi")) return false;
    // The limit is inclusive: minute 240 still belongs to the window, minute 241 does not.
    if (currentMinute() - store().getInt("time_start_noads_fi", 0) > kNoAdsWindowMinutes) return false;
    engine::log::info("mysdk: isNoAdsTime true");
    return true;
}

void AdsHelper::setStartTimeNoAds() { store().setInt("time_start_noads_fi", currentMinute()); }

bool AdsHelper::isRemoveAdsInterval() const {
    int length = store().getInt("ads_remove_inval", 0);
    if (length <= 0 || cfStatusRemoveAdsInterval != 1) return false;
    // A paid removal holds until the studio's server says what time it is: the device clock
    // alone cannot end it.
    SDKManager* sdk = SDKManager::Instance;
    if (!sdk || sdk->timeOnline < 0) return true;
    int since = currentMinute() - sdk->timeWhenGetOnline;
    // The device clock only measures the minutes since the server answered. Begun at server minute
    // 1000 for 60 minutes and answered at 1020, 40 minutes remain, so since 39 still holds and
    // since 40 does not. A negative since, from a clock set back, does not hold.
    return since >= 0 && since < length + store().getInt("ads_remove_inval_tbegin", 0) - sdk->timeOnline;
}

// Has a side effect: a flag older than 30 seconds is cleared here, so a show whose end was not
// reported cannot block later ones for good.
bool AdsHelper::showingFlagBlocks() {
    if (!isAdsShowing_) return false;
    if (detail::elapsedSince(tShowAdsCheckContinue_) < kShowingFlagExpiryMs) return true;
    setAdsShowing(false);
    return false;
}

void AdsHelper::setAdsShowing(bool showing) {
    isAdsShowing_ = showing;
    if (showing) tShowAdsCheckContinue_ = nowMs();
    // The native side is told on every change, so app-open shows stay disallowed while an ad shows
    // or a removal is in force.
    plugin::Android::GameUtil::current().setAllowShowOpen(!showing && !isRemoveAds(0));
}

void AdsHelper::hideOverlayForShow() {
    if (!bgFullGift) return;
    bgFullGift->setActive(false);
    engine::Transform& overlay = bgFullGift->transform();
    if (overlay.childCount() > 0) overlay.child(0)->gameObject().setActive(false);
    // The overlay may be destroyed before the queued action runs, so the action holds a Ref and
    // checks it. The child comes back only if the overlay is active again by then.
    engine::Ref<engine::GameObject> target(bgFullGift);
    AdsProcessCB::Enqueue(
        [target] {
            engine::GameObject* o = target.get();
            if (o && o->activeSelf() && o->transform().childCount() > 0)
                o->transform().child(0)->gameObject().setActive(true);
        },
        1);
}

// Stamps the close time, so spacing counts from the end of the ad. Without isCallCb it stops
// there; with it, the current show is also ended as failed.
void AdsHelper::onclickCloseFullGift(bool isCallCb, bool isFull, bool isFull2) {
    if (bgFullGift) bgFullGift->setActive(false);
    int64_t now = nowMs();
    if (isFull) {
        tFullShow_ = now;
        if (isFull2) tFull2Show_ = now;
    } else {
        tGiftShow_ = now;
    }
    if (!isCallCb) return;
    engine::log::info("mysdk: adshelper onclickCloseFullGift typeFullGift_=" + std::to_string(typeFullGift_));
    const bool full = typeFullGift_ == 0;
    showEndReported(full);
    (full ? statuschekAdsFullErr : statuschekAdsGiftErr) = 0;
    // The show ends here: what its adapter reports later reaches no one.
    std::shared_ptr<ShowCall> call = currentShow(full);
    if (!call || call->ended) return;
    // Set before the callback runs, so the pending missing-callback check finds the show ended and
    // stays silent.
    call->ended = true;
    if (AdCallBack cb = call->caller) cb(AD_State::AD_SHOW_FAIL);
}

void AdsHelper::armMissingCallbackCheck(bool full) {
    // Real time: an app-open show pauses the game (time scale 0), and a guard on game time would
    // never fire then. The frames a full-screen ad covers do not run, so it still counts from the
    // end of the ad. Only the show that armed the check is reported missing.
    startCoroutine([](AdsHelper* self, bool isFull, std::weak_ptr<ShowCall> armedBy) -> engine::Co {
        co_await engine::waitReal(3.f);
        // The weak pointer does not keep a finished show alive. If a newer show has replaced it,
        // the comparison with currentShow fails and nothing is reported.
        std::shared_ptr<ShowCall> call = armedBy.lock();
        bool& reported = isFull ? self->isFullCallMissCB_ : self->isGiftCallMissCB_;
        if (reported || !call || call != self->currentShow(isFull) || call->ended) co_return;
        reported = true;
        if (AdCallBack cb = call->caller) cb(AD_State::AD_SHOW_MISS_CB);
    }(this, full, currentShow(full)));
}

// Answers both formats at once with AD_SHOW_MISS_CB, skipping one whose end was already reported.
// The flag is set before the call, so a second run does not repeat the answer.
void AdsHelper::waitStatusAdsShowErr() {
    auto check = [](int& status, bool& reported, const AdCallBack& cb) {
        status = 0;
        if (reported) return;
        reported = true;
        if (AdCallBack copy = cb) copy(AD_State::AD_SHOW_MISS_CB);
    };
    check(statuschekAdsFullErr, isFullCallMissCB_, cbFullShow_);
    check(statuschekAdsGiftErr, isGiftCallMissCB_, cbGiftShow_);
}

void AdsHelper::waitStatusAdsCloseErr() { waitStatusAdsShowErr(); }

// Stops at zero, and stores the value even when it did not change.
void AdsHelper::decrementAllowance(bool full) {
    int& left = full ? countFullShowOfDay_ : countGiftShowOfDay_;
    if (left > 0) --left;
    store().setInt(full ? "mem_ads_count_showFull" : "mem_ads_count_showGift", left);
}

void AdsHelper::countShow() {
    ++countTotalShowAds;
    store().setInt("mem_count_to_show", countTotalShowAds);
    logCountTotal();
}

void AdsHelper::logCountTotal() { FIRhelper::logEvent(threeDigits("show_ads_total_", countTotalShowAds)); }

void AdsHelper::logVipMark() {
    int points = 2 * store().getInt("count_full_4_point", 0) + 3 * store().getInt("count_gift_4_point", 0);
    if (points <= LowPoint4LogVipAds || StepPoint4LogVipAds <= 0) return;
    // Integer division rounds down to a multiple of the step: 4 full and 3 gift shows make 17
    // points, which with a step of 5 gives mark 15. Points 18 and 19 give 15 again and are not
    // logged twice.
    int mark = points / StepPoint4LogVipAds * StepPoint4LogVipAds;
    if (mark == store().getInt("point_last_log_vipads", 0)) return;
    store().setInt("point_last_log_vipads", mark);
    FIRhelper::logEvent(threeDigits("SR_", mark));
}

}  // namespace mygame::sdk
