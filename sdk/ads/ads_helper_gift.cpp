// Rewarded ads: the load walk, the gate and the show pass.
#include <algorithm>

#include "engine/core/log.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/ads/ads_helper_internal.h"
#include "sdk/plugin/ads_process_cb.h"
#include "sdk/plugin/game_util.h"
#include "sdk/services/adjust_helper.h"
#include "sdk/services/analytic_common_param.h"
#include "sdk/services/fir_helper.h"

namespace mygame::sdk {

using detail::nowMs;
using detail::store;

void AdsHelper::loadGift4ThisTurn(int lv, AdCallBack cb) {
    if (isDisableAds(2) || countGiftShowOfDay <= 0) return;
    cbGiftLoad = std::move(cb);
    level4ApplovinGift_ = lv;
    if (listStepShowGiftCircle.empty() && listStepShowGiftRe.empty()) initListGift();
    const auto& circle = listStepShowGiftCircle;
    const auto& re = listStepShowGiftRe;
    detail::LoadWalk{idxGiftLoad, stepGiftLoad, countGiftLoad}.begin(idxGiftShowCircle, circle, re);
    auto inEither = [&](const AdsBase* a) {
        return a && (std::find(circle.begin(), circle.end(), a) != circle.end() ||
                     std::find(re.begin(), re.end(), a) != re.end());
    };
    if (AdsBase* a = adapter(network::AdmobMy); inEither(a)) a->loadGift(nullptr);
    if (AdsBase* a = adapter(network::ApplovinMaxLow);
        inEither(a) && a->getGiftId().size() > 3 && currConfig->isLoadMaxLow == 1)
        a->loadGift(nullptr);
    loadGiftCircle(lv);
}

void AdsHelper::loadGiftCircle(int lv) {
    detail::LoadWalk walk{idxGiftLoad, stepGiftLoad, countGiftLoad};
    AdsBase* entry = walk.next(listStepShowGiftCircle, listStepShowGiftRe);
    if (!entry) {
        if (AdCallBack cb = std::exchange(cbGiftLoad, nullptr)) cb(AD_State::AD_LOAD_FAIL);
        return;
    }
    if (heldBackApplovin(entry, lv, listStepShowGiftCircle, listStepShowGiftRe)) {
        AdsProcessCB::Enqueue([this, lv] {
            if (Instance == this) loadGiftCircle(lv);
        });
        return;
    }
    entry->loadGift([this, lv](AD_State state) {
        if (state == AD_State::AD_LOAD_FAIL || state == AD_State::AD_LOAD_OK_WAIT) return loadGiftCircle(lv);
        if (AdCallBack cb = std::exchange(cbGiftLoad, nullptr)) cb(AD_State::AD_LOAD_OK);
    });
}

int AdsHelper::checkShowGift() {
    if (countGiftShowOfDay <= 0) return -1;
    return nowMs() - tGiftShow < currConfig->giftDeltatime ? 2 : 1;
}

int AdsHelper::showGift(int lv, const std::string& showWhere, AdCallBack cb) {
    if (isRemoveAds(1)) {
        if (cb) cb(AD_State::AD_REWARD_OK);
        return 0;
    }
    if (isDisableAds(2)) return -4;
    if (showingFlagBlocks()) return -3;
    if (idxGiftShowCircle >= static_cast<int>(listStepShowGiftCircle.size())) idxGiftShowCircle = 0;
    levelCurr4Gift_ = lv;
    int gate = checkShowGift();
    if (gate == 2) {
        loadGift4ThisTurn(lv, nullptr);
        return -1;
    }
    if (gate != 1) return -1;
    FIRhelper::logEvent("show_ads_reward_call");
    giftIsloadWhenErr = true;
    cbGiftShow = std::move(cb);
    if (!showGiftCircle()) {
        if (!plugin::Android::GameUtil::current().isNetworkReachable())
            FIRhelper::logEvent("show_ads_reward_fail_not_con");
        cbGiftShow = nullptr;
        loadGift4ThisTurn(lv, nullptr);
        return -2;
    }
    isGiftCallMissCB = false;
    int shown = store().getInt("count_gift_4_point", 0) + 1;
    store().setInt("count_gift_4_point", shown);
    AnalyticCommonParam::setCountShowAdsGift(shown);
    logVipMark();
    AdjustHelper::LogEvent(AdjustEventName::AdsGift);
    AdjustHelper::LogEvent(AdjustEventName::AdsTotal);
    armMissingCallbackCheck(false);
    (void)showWhere;  // the maker's event log of the placement arrives with the API client
    return 0;
}

bool AdsHelper::showGiftCircle() {
    setAdsShowing(false);
    auto& circle = listStepShowGiftCircle;
    int size = static_cast<int>(circle.size());
    AdsBase* chosen = nullptr;
    for (int looked = 0; looked < size && !chosen; ++looked) {
        if (idxGiftShowCircle >= size) idxGiftShowCircle = 0;
        AdsBase* entry = circle[idxGiftShowCircle];
        idxGiftShowCircle = (idxGiftShowCircle + 1) % size;
        if (entry->getGiftLoaded()) chosen = entry;
        else if (giftIsloadWhenErr && !heldBackApplovin(entry, levelCurr4Gift_, circle, listStepShowGiftRe))
            entry->loadGift(nullptr);
    }
    for (size_t i = 0; !chosen && i < listStepShowGiftRe.size(); ++i)
        if (listStepShowGiftRe[i]->getGiftLoaded()) chosen = listStepShowGiftRe[i];
    if (!chosen) return false;
    decrementAllowance(false);
    chosen->showGift([this](AD_State state) { onGiftShowState(state); });
    setAdsShowing(true);
    typeFullGift = 1;
    hideOverlayForShow();
    tGiftShow = nowMs();
    FIRhelper::logEvent("show_ads_reward");
    FIRhelper::logEvent("show_ads_reward_" + std::to_string(chosen->adsType));
    FIRhelper::logEvent("show_ads_total");
    countShow();
    return true;
}

void AdsHelper::onGiftShowState(AD_State state) {
    if (state == AD_State::AD_SHOW_FAIL || state == AD_State::AD_CLOSE) {
        setAdsShowing(false);
        isGiftCallMissCB = true;
        tGiftShow = nowMs();
    } else if (state == AD_State::AD_SHOW) {
        if (bgFullGift) bgFullGift->setActive(false);
    }
    if (AdCallBack cb = cbGiftShow) cb(state);
}

int AdsHelper::showGiftGuide(int lv, const std::string& showWhere, AdCallBack cb) {
    FIRhelper::logEvent("click_guide_ads_total");
    FIRhelper::logEvent("click_guide_ads_" + showWhere);
    int answer = showGift(lv, showWhere, std::move(cb));
    if (answer == 0) FIRhelper::logEvent("click_guide_ads_ok");
    return answer;
}

bool AdsHelper::isGift4Show(bool isAll) {
    auto anyReady = [](const std::vector<AdsBase*>& list) {
        return std::any_of(list.begin(), list.end(), [](AdsBase* a) { return a->getGiftLoaded(); });
    };
    if (anyReady(listStepShowGiftCircle)) return true;
    return (isAll || listStepShowGiftCircle.empty()) && anyReady(listStepShowGiftRe);
}

}  // namespace mygame::sdk
