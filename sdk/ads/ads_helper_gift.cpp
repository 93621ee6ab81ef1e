// Rewarded ads: the load request, the gate and the show request.
#include <algorithm>

#include "engine/core/log.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/ads/ads_helper_internal.h"
#include "sdk/plugin/ads_process_cb.h"
#include "sdk/plugin/game_util.h"
#include "sdk/services/fir_helper.h"

namespace mygame::sdk {

using detail::nowMs;

// Unlike interstitials, rewarded ads have no level, session or play-time condition for loading;
// just the disable switch and the daily allowance count.
void AdsHelper::loadGift4ThisTurn(int lv, AdCallBack cb) {
    if (isDisableAds(2) || countGiftShowOfDay_ <= 0) return;
    if (cb) cbGiftLoad_ = std::move(cb);  // a request without one leaves the waiting caller
    level4ApplovinGift_ = lv;
    if (listStepShowGiftCircle_.empty() && listStepShowGiftRe_.empty()) initListGift();
    startLoadWalk(Pass::Gift, false, lv);
}

// Answers -1 for a spent daily allowance, 2 while the interval since the last rewarded ad runs,
// and 1 when a show is due.
int AdsHelper::checkShowGift() {
    if (countGiftShowOfDay_ <= 0) return -1;
    return detail::elapsedSince(tGiftShow_) < currConfig->giftDeltatime ? 2 : 1;
}

// Returns 0 when the ad is shown or the reward is granted outright, -1 when the gate refuses, -2
// when no adapter could show, -3 when another show blocks it and -4 when rewarded ads are
// disabled.
int AdsHelper::showGift(int lv, const std::string& showWhere, AdCallBack cb) {
    // With ads removed the player gets the reward at once, without an ad and before any other
    // check.
    if (isRemoveAds(1)) {
        if (cb) cb(AD_State::AD_REWARD_OK);
        return 0;
    }
    if (isDisableAds(2)) return -4;
    if (showingFlagBlocks()) return -3;
    if (idxGiftShowCircle_ >= static_cast<int>(listStepShowGiftCircle_.size())) idxGiftShowCircle_ = 0;
    levelCurr4Gift_ = lv;
    int gate = checkShowGift();
    if (gate == 2) {
        loadGift4ThisTurn(lv, nullptr);
        return -1;
    }
    if (gate != 1) return -1;
    FIRhelper::logEvent("show_ads_reward_call");
    giftIsloadWhenErr_ = true;
    cbGiftShow_ = std::move(cb);
    if (!showCircle(Pass::Gift, {}, {})) {
        if (!plugin::Android::GameUtil::current().isNetworkReachable())
            FIRhelper::logEvent("show_ads_reward_fail_not_con");
        // The -2 tells the caller about the failure, so the callback is dropped before the reload
        // is requested.
        cbGiftShow_ = nullptr;
        loadGift4ThisTurn(lv, nullptr);
        return -2;
    }
    afterShown(Pass::Gift, showWhere);
    return 0;
}

void AdsHelper::onGiftShowState(ShowCall& call, AD_State state) {
    // Once the end has been reported, later states of the same call are ignored, so the caller
    // hears one end.
    if (call.ended) return;  // a repeated or late end
    const bool onScreen = giftShowCall_.get() == &call;
    if (state == AD_State::AD_SHOW_FAIL || state == AD_State::AD_CLOSE) {
        call.ended = true;
        if (onScreen) {
            showEndReported(false);
            // The interval runs from the end of the ad, not its start, so a long video does not
            // use it up.
            tGiftShow_ = nowMs();
        }
    } else if (state == AD_State::AD_SHOW && onScreen) {
        if (bgFullGift) bgFullGift->setActive(false);
    }
    if (AdCallBack cb = call.caller) cb(state);
}

int AdsHelper::showGiftGuide(int lv, const std::string& showWhere, AdCallBack cb) {
    FIRhelper::logEvent("click_guide_ads_total");
    FIRhelper::logEvent("click_guide_ads_" + showWhere);
    int answer = showGift(lv, showWhere, std::move(cb));
    // An answer of 0 includes the case where ads are removed and the reward came without an ad.
    if (answer == 0) FIRhelper::logEvent("click_guide_ads_ok");
    return answer;
}

bool AdsHelper::isGift4Show(bool isAll) {
    auto anyReady = [](const std::vector<AdsBase*>& list) {
        return std::any_of(list.begin(), list.end(), [](AdsBase* a) { return a->getGiftLoaded(); });
    };
    if (anyReady(listStepShowGiftCircle_)) return true;
    // The fallback list is consulted on request, or when the rotation list is empty.
    return (isAll || listStepShowGiftCircle_.empty()) && anyReady(listStepShowGiftRe_);
}

}  // namespace mygame::sdk
