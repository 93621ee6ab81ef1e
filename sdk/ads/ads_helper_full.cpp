// Interstitials: the gate and the load and show requests; the second interstitial's gate, show
// request and load walk.
#include <algorithm>

#include "engine/core/log.h"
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

// Prefers the live counter of the SDK manager and falls back to the stored play count while there
// is no manager.
int launchCount() {
    return SDKManager::Instance ? SDKManager::Instance->counSessionGame : store().getInt("mem_gl_count_play", 0);
}

bool networkReachable() { return plugin::Android::GameUtil::current().isNetworkReachable(); }

}  // namespace

bool AdsHelper::refusedByRemoval() const { return isRemoveAds(0) || isNoAdsTime() || isDisableAds(1); }

// Restarts the measured play time. The stored copy is in seconds, because the current time in
// milliseconds does not fit a 32-bit int.
void AdsHelper::resetOpenTimeIfNotPast(int64_t now) {
    timeOpenGame_ = now;
    store().setInt("mem_topen_game", static_cast<int>(now / 1000));
}

// Holds the entry back only when another one could be asked instead: with an empty fallback list
// and a single rotation entry it is let through. With a threshold of 5, level 5 is held back and
// level 6 is not.
bool AdsHelper::heldBackApplovin(AdsBase* entry, int level, const std::vector<AdsBase*>& circle,
                                 const std::vector<AdsBase*>& re) const {
    return entry->adsType == network::ApplovinMax &&
           currConfig->stateShowAppLlovin == applovin_hold::NotAtLowLevels &&
           level <= currConfig->levelShowAppLovin && (!re.empty() || circle.size() > 1);
}

// Answers 1 when a show is due, 2 when the interval since the last one is still running, 0 when a
// start condition is unmet and -1 when the daily allowance is used up. Callers treat 2 as a reason
// to preload.
int AdsHelper::checkShowFull(bool isSplash, int level) {
    int64_t now = nowMs();
    // A splash show skips the session, level, time and daily checks; it needs only more than 5
    // seconds since the last interstitial.
    if (isSplash) return detail::elapsedSince(tFullShow_) > 5000 ? 1 : 0;
    int64_t elapsed = now - timeOpenGame_;
    // Zero or less means the clock was set back past the recorded opening. The start moves to now,
    // but this call still judges by the old elapsed value.
    if (elapsed <= 0) resetOpenTimeIfNotPast(now);
    const ObjectAdsCf& cfg = *currConfig;
    if (launchCount() < cfg.fullSessionStart || level < cfg.fullLevelStart || elapsed < cfg.fullTimeStart) return 0;
    if (countFullShowOfDay_ <= 0) return -1;
    return detail::elapsedSince(tFullShow_) < fullDeltalTimeCurr_ ? 2 : 1;
}

// Predicts whether showFull would find something to show, without counting the request or starting
// a show.
bool AdsHelper::checkFullWillShow(bool isSplash, int level, bool isShowOnPlaying, bool isExcluse, bool ischecknumover) {
    if (refusedByRemoval()) return false;
    if (isShowOnPlaying && currConfig->fullShowPlaying != 1) {
        engine::log::info("mysdk: ads helper checkFullWillShow return when not allow show on playing");
        return false;
    }
    if (showingFlagBlocks()) return false;
    // Adds 1 because showFull increments before it compares. With a required count of 3 and 2
    // requests counted, the next one passes.
    if (!isSplash && ischecknumover && deltaloverCountFull_ + 1 < numoverOfLevel(level)) return false;
    return checkShowFull(isSplash, level) == 1 && isFull4Show(isSplash, true, isExcluse);
}

bool AdsHelper::isFull4Show(bool isOpenAds, bool isAll, bool isExcluse) {
    // A named empty list lets the reference below bind to a real object in both cases, without
    // copying the configured list.
    const std::vector<int> none;
    const std::vector<int>& exclusion = isExcluse ? currConfig->fullExcluseShowRunning : none;
    auto anyLoaded = [&](const std::vector<AdsBase*>& list) {
        return std::any_of(list.begin(), list.end(), [&](AdsBase* a) {
            return !detail::excludedDuringPlay(a, exclusion, isOpenAds) && a->getFullLoaded(isOpenAds) > 0;
        });
    };
    if (anyLoaded(listStepShowFullCircle_)) return true;
    // The fallback list counts when the caller asks for all lists, or when there is no rotation
    // list to look at.
    return (isAll || listStepShowFullCircle_.empty()) && anyLoaded(listStepShowFullRe_);
}

bool AdsHelper::isFull24Show(bool isExcluse) {
    const std::vector<int> none;
    const std::vector<int>& exclusion = isExcluse ? currConfig->fullExcluseShowRunning : none;
    return std::any_of(listStepShowFull2Circle_.begin(), listStepShowFull2Circle_.end(), [&](AdsBase* a) {
        return !detail::excludedDuringPlay(a, exclusion, false) && a->getFullLoaded(false) > 0;
    });
}

void AdsHelper::setTimeShowFull() { tFullShow_ = nowMs(); }

// Switches the interstitial lists between normal and static mode by level. With a limit of 10,
// level 10 can enter static mode and level 11 leaves it; the lists are rebuilt at each change.
void AdsHelper::checkStaticAdsFull(int level) {
    const ObjectAdsCf& cfg = *currConfig;
    if (isChangeToStaticAds_) {
        if (level > cfg.cfLvStaticAds) {
            isChangeToStaticAds_ = false;
            initListFull();
        }
        return;
    }
    AdsBase* admob = adapter(network::AdmobMy);
    // Entering also needs an enabled AdMob adapter, the config switch and a splash id of at least
    // six characters; otherwise the current lists stay.
    if (admob && admob->isEnable && cfg.fullLoadAdsMobStatic == 1 && level <= cfg.cfLvStaticAds &&
        admob->getSplashId().size() >= 6) {
        isChangeToStaticAds_ = true;
        initListFull();
    }
}

void AdsHelper::loadFull4ThisTurn(bool isSplash, int level, bool ischecknumover, AdCallBack cb) {
    // A request without a callback (the SDK's own reloads) leaves the caller that waits on the
    // walk waiting: the restarted walk answers it.
    if (cb) cbFullLoad_ = nullptr;
    // Holds cb by reference, so it must not be used once cb has been moved into the member below.
    auto refuse = [&cb] {
        if (cb) cb(AD_State::AD_LOAD_FAIL);
    };
    if (refusedByRemoval()) return refuse();
    checkStaticAdsFull(level);
    if (!isSplash && ischecknumover && deltaloverCountFull_ + 1 < numoverOfLevel(level)) return refuse();
    int64_t now = nowMs();
    int64_t elapsed = 2 * (now - timeOpenGame_);  // preloading may begin at half of fullTimeStart
    if (elapsed <= 0) resetOpenTimeIfNotPast(now);
    const ObjectAdsCf& cfg = *currConfig;
    // The doubled time makes this gate open early: with fullTimeStart at 60000, loading may start
    // 30 seconds after opening while showing waits for 60. A splash request skips these conditions
    // but not the daily allowance.
    bool due = isSplash || (launchCount() >= cfg.fullSessionStart && level >= cfg.fullLevelStart &&
                            elapsed >= cfg.fullTimeStart);
    if (!due || countFullShowOfDay_ <= 0) return refuse();

    if (cb) cbFullLoad_ = std::move(cb);
    level4ApplovinFull_ = level;
    if (listStepShowFullCircle_.empty() && listStepShowFullRe_.empty()) initListFull();
    startLoadWalk(Pass::Full, isSplash, level);
    // The second interstitial is preloaded along with the first, so it can be ready when the first
    // one closes; loadFull2 applies its own gate.
    loadFull2(level, nullptr);
}

// Returns true once an adapter has taken the show, and the caller then hears the rest through cb.
// On a refusal or a failed show it returns false, in most cases after asking for a load for the
// next turn.
bool AdsHelper::showFull(bool isSplash, int level, bool isShowOnPlaying, bool isExcluse, const std::string& showWhere,
                         bool isShowLoad, bool ischecknumover, AdCallBack cb) {
    if (refusedByRemoval() || isRemoveAdsInterval()) return false;
    if (isShowOnPlaying && currConfig->fullShowPlaying != 1) {
        engine::log::info("mysdk: showFull return when not allow show on playing");
        return false;
    }
    if (showingFlagBlocks()) return false;
    if (!isSplash && ischecknumover) {
        // The count is kept when a later gate refuses and is reset only by a show. With a required
        // count of 3, two requests are turned away, and from the third on each one passes here
        // until an interstitial shows.
        ++deltaloverCountFull_;
        if (deltaloverCountFull_ < numoverOfLevel(level)) return false;
    }
    if (idxFullShowCircle_ >= static_cast<int>(listStepShowFullCircle_.size())) idxFullShowCircle_ = 0;
    int gate = checkShowFull(isSplash, level);
    if (gate == 1) {
        bool openAds = showWhere == "OpenAds";
        FIRhelper::logEvent("show_ads_full_call");
        if (openAds) FIRhelper::logEvent("show_ads_full_open_call");
        fullIsloadWhenErr_ = true;
        // Stored before showCircle runs, since the adapter may be asked, and may answer, inside
        // that call.
        cbFullShow_ = std::move(cb);
        levelCurr4Full_ = level;
        const std::vector<int> none;
        const auto& exclusion = (isShowOnPlaying || isExcluse) ? currConfig->fullExcluseShowRunning : none;
        FullShowArgs args{isSplash, isShowLoad, isShowOnPlaying, ischecknumover, showWhere};
        if (showCircle(Pass::Full, args, exclusion)) {
            deltaloverCountFull_ = 0;
            afterShown(Pass::Full, showWhere);
            return true;
        }
        if (!networkReachable()) FIRhelper::logEvent("show_ads_full_fail_not_con");
        // The false return is the answer to the caller, so the callback must not linger and be
        // picked up by a later show.
        cbFullShow_ = nullptr;
    }
    // Covers both a show still too early and one that found nothing ready. An unmet start
    // condition or a spent allowance loads nothing.
    if (gate == 1 || gate == 2) loadFull4ThisTurn(isSplash, level, ischecknumover, nullptr);
    return false;
}

void AdsHelper::onFullShowState(ShowCall& call, const FullShowArgs& args, AD_State state) {
    if (call.ended) return;  // a repeated or late end
    // A call that is no longer the current one may still inform its own caller, but must not touch
    // the overlay, the times or the shared state of the newer show.
    const bool onScreen = fullShowCall_.get() == &call;
    if (state == AD_State::AD_SHOW_FAIL || state == AD_State::AD_CLOSE) {
        call.ended = true;
        if (onScreen) {
            showEndReported(true);
            onclickCloseFullGift(false, true, false);
            // When the second interstitial follows, its end is what the caller hears.
            if (showFull2(levelCurr4Full_, args.isShowLoad, args.showWhere, args.isShowOnPlaying, args.ischecknumover,
                          call.caller))
                return;
        }
    } else if (state == AD_State::AD_SHOW && onScreen) {
        if (bgFullGift) bgFullGift->setActive(false);
        if (SDKManager::Instance) SDKManager::Instance->closeWaitShowFull();
    }
    // Called through a local copy, so the function stays alive even if the callback starts another
    // show that replaces the stored call.
    if (AdCallBack cb = call.caller) cb(state);
}

// The second interstitial's end is the first one's, as its caller hears it.
void AdsHelper::onFull2ShowState(ShowCall& call, AD_State state) {
    // Passes on only the first end. The start of the second interstitial is not reported, because
    // its caller still regards both as one show.
    if (call.ended || (state != AD_State::AD_SHOW_FAIL && state != AD_State::AD_CLOSE)) return;
    call.ended = true;
    if (fullShowCall_.get() == &call) {
        showEndReported(true);
        // Both intervals restart here, so neither interstitial comes due straight after this one
        // closes.
        tFullShow_ = tFull2Show_ = nowMs();
    }
    if (AdCallBack cb = call.caller) cb(state);
}

// Uses the same answers as checkShowFull, with its own level and interval but the shared daily
// allowance.
int AdsHelper::checkShowFull2(int level) {
    const ObjectAdsCf& cfg = *currConfig;
    if (level < cfg.full2LevelStart) return 0;
    if (countFullShowOfDay_ <= 0) return -1;
    return detail::elapsedSince(tFull2Show_) < cfg.full2Deltatime ? 2 : 1;
}

bool AdsHelper::showFull2(int level, bool /*isShowLoad: the second interstitial always shows the wait overlay*/, const std::string& showWhere, bool isShowOnPlaying,
                          bool ischecknumover, AdCallBack cb) {
    if (refusedByRemoval() || isRemoveAdsInterval() || isShowOnPlaying) return false;
    int gate = checkShowFull2(level);
    if (gate == 2) {
        loadFull2(level, nullptr);
        return false;
    }
    if (gate != 1) return false;
    if (ischecknumover) {
        // Counts separately from the first interstitial, and just for calls that have passed the
        // gate above.
        ++deltaloverCountFull2_;
        if (deltaloverCountFull2_ < currConfig->full2Numover) return false;
    }
    if (idxFull2ShowCircle_ >= static_cast<int>(listStepShowFull2Circle_.size())) idxFull2ShowCircle_ = 0;
    FIRhelper::logEvent("show_ads_full_call");
    FIRhelper::logEvent("show_ads_full2_call");
    fullIsloadWhenErr_ = true;
    // Without a callback the one already stored stays in place.
    if (cb) cbFullShow_ = std::move(cb);
    FullShowArgs args{false, true, isShowOnPlaying, ischecknumover, showWhere};
    if (showCircle(Pass::Full2, args, {})) {
        // A second interstitial also resets the first one's count, so the spacing between requests
        // starts over for both.
        deltaloverCountFull_ = 0;
        deltaloverCountFull2_ = 0;
        afterShown(Pass::Full2, showWhere);
        return true;
    }
    if (!networkReachable()) FIRhelper::logEvent("show_ads_full_fail_not_con");
    loadFull2(levelCurr4Full_, nullptr);
    return false;
}

void AdsHelper::loadFull2(int level, AdCallBack cb) {
    cbFull2Load_ = nullptr;
    auto refuse = [&cb] {
        if (cb) cb(AD_State::AD_LOAD_FAIL);
    };
    if (refusedByRemoval() || level <= currConfig->full2LevelStart || countFullShowOfDay_ <= 0) return refuse();
    if (listStepShowFull2Circle_.empty()) initListFull2();
    // Checked again because building the list may have yielded nothing.
    if (listStepShowFull2Circle_.empty()) return refuse();
    cbFull2Load_ = std::move(cb);
    // One pass over the list: a network that never fills cannot keep the walk going.
    countFull2Load_ = static_cast<int>(listStepShowFull2Circle_.size());
    // The increment makes steps and answers of an earlier walk return without effect.
    loadFull2Step(level, ++full2Walk_);
}

// Asks one entry and leaves the rest to its answer. The position persists between walks: with
// three entries and position 2, the order is 2, 0, 1, and then the count is used up.
void AdsHelper::loadFull2Step(int level, int walk) {
    if (walk != full2Walk_) return;  // a newer walk has started
    auto& list = listStepShowFull2Circle_;
    if (countFull2Load_ <= 0 || list.empty()) {
        // The member is emptied before the call, so a callback that starts a new load can store
        // its own without having it wiped, and the same waiter is not answered twice.
        if (AdCallBack cb = std::exchange(cbFull2Load_, nullptr)) cb(AD_State::AD_LOAD_FAIL);
        return;
    }
    // Counted before the hold-back check, so held-back entries use up a step too and the walk
    // still ends.
    --countFull2Load_;
    int size = static_cast<int>(list.size());
    if (idxFull2Load_ >= size) idxFull2Load_ = 0;
    AdsBase* entry = list[idxFull2Load_];
    idxFull2Load_ = (idxFull2Load_ + 1) % size;
    auto stepLater = [this, level, walk] {
        AdsProcessCB::Enqueue([this, level, walk] {
            if (Instance == this) loadFull2Step(level, walk);
        });
    };
    // There is no fallback list here, so the entry is held back only if the list has another one.
    if (heldBackApplovin(entry, level, list, {})) return stepLater();
    // A failure answered at once steps through the queue, so the walk never recurses.
    entry->loadFull(false, [this, stepLater, walk](AD_State state) {
        if (walk != full2Walk_) return;
        if (state != AD_State::AD_LOAD_OK) return stepLater();
        if (AdCallBack cb = std::exchange(cbFull2Load_, nullptr)) cb(AD_State::AD_LOAD_OK);
    });
}

}  // namespace mygame::sdk
