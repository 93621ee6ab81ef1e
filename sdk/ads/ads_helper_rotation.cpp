// The load walk and the show pass, written once for every full-screen format: the interstitial,
// the second interstitial (show pass only; its load walk is loadFull2) and the rewarded ad.
#include <algorithm>

#include "sdk/ads/ads_helper.h"
#include "sdk/ads/ads_helper_internal.h"
#include "sdk/api/log_event_api.h"
#include "sdk/plugin/ads_process_cb.h"
#include "sdk/services/adjust_helper.h"
#include "sdk/services/analytic_common_param.h"
#include "sdk/services/fir_helper.h"
#include "sdk/services/sdk_manager.h"

namespace mygame::sdk {

using detail::nowMs;
using detail::store;

namespace {

const std::vector<AdsBase*> kNoFallback;

}  // namespace

bool AdsHelper::FormatPath::ready(AdsBase* entry) const {
    return rewarded() ? entry->getGiftLoaded() : entry->getFullLoaded(isSplash) > 0;
}

void AdsHelper::FormatPath::load(AdsBase* entry, AdCallBack cb) const {
    if (rewarded())
        entry->loadGift(std::move(cb));
    else
        entry->loadFull(isSplash, std::move(cb));
}

bool AdsHelper::FormatPath::holds(const AdsBase* entry) const {
    return entry && (std::find(circle.begin(), circle.end(), entry) != circle.end() ||
                     std::find(re.begin(), re.end(), entry) != re.end());
}

AdsHelper::FormatPath AdsHelper::pathOf(Pass pass, bool isSplash) {
    switch (pass) {
        case Pass::Gift:
            return {pass, false, listStepShowGiftCircle_, listStepShowGiftRe_, idxGiftShowCircle_, giftIsloadWhenErr_,
                    levelCurr4Gift_};
        case Pass::Full2:
            return {pass, false, listStepShowFull2Circle_, kNoFallback, idxFull2ShowCircle_, fullIsloadWhenErr_,
                    levelCurr4Full_};
        case Pass::Full:
            break;
    }
    return {pass, isSplash, listStepShowFullCircle_, listStepShowFullRe_, idxFullShowCircle_, fullIsloadWhenErr_,
            levelCurr4Full_};
}

// ---- load walk (interstitial and rewarded) ----

detail::LoadWalk AdsHelper::loadWalk(bool rewarded) {
    if (rewarded) return {idxGiftLoad_, stepGiftLoad_, countGiftLoad_};
    return {idxFullLoad_, stepFullLoad_, countFullLoad_};
}

// The caller has kept the load callback and the level. The walk starts at the next entry to
// show; adapters that other formats' walks pass by load on the side.
void AdsHelper::startLoadWalk(Pass pass, bool isSplash, int level) {
    const int walk = ++walkNumber(pass);
    const FormatPath path = pathOf(pass, isSplash);
    loadWalk(path.rewarded()).begin(path.showIndex, path.circle, path.re);
    if (AdsBase* a = adapter(network::AdmobMy); path.holds(a)) path.load(a, nullptr);
    if (AdsBase* a = adapter(network::AdmobMyLower); path.isSplash && path.holds(a)) path.load(a, nullptr);
    if (AdsBase* a = adapter(network::ApplovinMaxLow); path.holds(a) && currConfig->isLoadMaxLow == 1 &&
                                                         (path.rewarded() ? a->getGiftId() : a->getFullId()).size() > 3)
        path.load(a, nullptr);
    loadCircle(pass, isSplash, level, walk);
}

void AdsHelper::loadCircle(Pass pass, bool isSplash, int level, int walk) {
    if (walk != walkNumber(pass)) return;  // a newer walk has started
    const FormatPath path = pathOf(pass, isSplash);
    AdsBase* entry = loadWalk(path.rewarded()).next(path.circle, path.re);
    if (!entry) return answerLoad(pass, AD_State::AD_LOAD_FAIL);
    if (heldBackApplovin(entry, level, path.circle, path.re)) {
        AdsProcessCB::Enqueue([this, pass, isSplash, level, walk] {
            if (Instance == this) loadCircle(pass, isSplash, level, walk);
        });
        return;
    }
    // A failure, or an ad loaded but not ready, steps the walk on.
    path.load(entry, [this, pass, isSplash, level, walk](AD_State state) {
        if (walk != walkNumber(pass)) return;
        if (state != AD_State::AD_LOAD_OK) return loadCircle(pass, isSplash, level, walk);
        answerLoad(pass, AD_State::AD_LOAD_OK);
    });
}

// The walk's load callback hears its answer once.
void AdsHelper::answerLoad(Pass pass, AD_State state) {
    AdCallBack& kept = pass == Pass::Gift ? cbGiftLoad_ : cbFullLoad_;
    if (AdCallBack cb = std::exchange(kept, nullptr)) cb(state);
}

// ---- show pass ----

// Once through the rotation list from the show index, advancing it for every entry looked at;
// the first entry with an ad ready that accepts the show is shown. An entry without one (or
// that refused) is asked to load when the show request says so, unless AppLovin MAX is held
// back. Then the first ready entry of the fallback list that accepts, where no exclusion applies.
bool AdsHelper::showCircle(Pass pass, const FullShowArgs& args, const std::vector<int>& exclusion) {
    setAdsShowing(false);
    const FormatPath path = pathOf(pass, args.isSplash);
    const int size = static_cast<int>(path.circle.size());
    auto loadWhenErr = [&](AdsBase* entry) {
        if (path.loadWhenErr && !heldBackApplovin(entry, path.showLevel, path.circle, path.re))
            path.load(entry, nullptr);
    };
    for (int looked = 0; looked < size; ++looked) {
        if (path.showIndex >= size) path.showIndex = 0;
        AdsBase* entry = path.circle[path.showIndex];
        path.showIndex = (path.showIndex + 1) % size;
        if (detail::excludedDuringPlay(entry, exclusion, path.isSplash)) continue;
        if (path.ready(entry) && startShowOn(entry, pass, args)) return true;
        loadWhenErr(entry);
    }
    for (AdsBase* entry : path.re)
        if (path.ready(entry) && startShowOn(entry, pass, args)) return true;
    return false;
}

bool AdsHelper::startShowOn(AdsBase* entry, Pass pass, const FullShowArgs& args) {
    const bool gift = pass == Pass::Gift, second = pass == Pass::Full2;
    auto call = std::make_shared<ShowCall>(ShowCall{gift ? cbGiftShow_ : cbFullShow_});
    AdCallBack onState;
    if (gift)
        onState = [this, call](AD_State state) { onGiftShowState(*call, state); };
    else if (second)
        onState = [this, call](AD_State state) { onFull2ShowState(*call, state); };
    else
        onState = [this, call, args](AD_State state) { onFullShowState(*call, args, state); };
    const bool accepted = gift ? entry->showGift(std::move(onState)) : entry->showFull(!second && args.isSplash, std::move(onState));
    if (!accepted) return false;
    currentShow(!gift) = call;
    decrementAllowance(!gift);
    if (!gift) isShowFulled_ = true;
    setAdsShowing(true);
    typeFullGift_ = gift ? 1 : 0;
    hideOverlayForShow();
    const int64_t now = nowMs();
    (gift ? tGiftShow_ : tFullShow_) = now;
    if (second) tFull2Show_ = now;
    if (!gift && args.isShowLoad && SDKManager::Instance) SDKManager::Instance->showWait4ShowFull();
    const std::string shown = gift ? "show_ads_reward" : "show_ads_full";
    FIRhelper::logEvent(shown);
    if (!gift && args.showWhere == "OpenAds") FIRhelper::logEvent("show_ads_full_open");
    if (second) FIRhelper::logEvent("show_ads_full2");
    FIRhelper::logEvent(shown + "_" + std::to_string(entry->adsType));
    FIRhelper::logEvent("show_ads_total");
    countShow();
    return true;
}

// A request whose pass showed an ad: counted for analytics and attribution, and guarded
// against an end that is never reported.
void AdsHelper::afterShown(Pass pass, const std::string& showWhere) {
    const bool gift = pass == Pass::Gift;
    (gift ? isGiftCallMissCB_ : isFullCallMissCB_) = false;
    const char* key = gift ? "count_gift_4_point" : "count_full_4_point";
    int shown = store().getInt(key, 0) + 1;
    store().setInt(key, shown);
    if (gift)
        AnalyticCommonParam::setCountShowAdsGift(shown);
    else
        AnalyticCommonParam::setCountShowAdsFull(shown);
    logVipMark();
    AdjustHelper::LogEvent(gift ? AdjustEventName::AdsGift : AdjustEventName::AdsFull);
    AdjustHelper::LogEvent(AdjustEventName::AdsTotal);
    armMissingCallbackCheck(!gift);
    Myapi::LogEventApi::Instance().LogAds(gift ? "gift" : "full", showWhere);
}

void AdsHelper::showEndReported(bool full) {
    setAdsShowing(false);
    (full ? isFullCallMissCB_ : isGiftCallMissCB_) = true;
    if (full && SDKManager::Instance) SDKManager::Instance->closeWaitShowFull();
}

}  // namespace mygame::sdk
