/*
 * Drives AppLovin MAX interstitials, rewarded ads and a banner for the ads helper. SDK events are
 * queued to the main thread, where the unit id is checked, and for show events the creative too,
 * before the adapter's state changes. Interstitial and rewarded ads share one path of load,
 * tryLoad, loaded or failed event, show and ended event, working through a Format that refers to
 * the fields of the kind in hand. InitAds has to come first, and loads fail until the SDK has
 * reported its initialization. The remote record decides when MAX's own ads are held back or
 * discarded at low levels.
 */
#include "sdk/ads/ads_max.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "sdk/ads/adapter_common.h"
#include "sdk/ads/adapter_reports.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/ads/ads_helper_internal.h"
#include "sdk/ads/game_ads_helper_bridge.h"
#include "sdk/plugin/ads_process_cb.h"
#include "sdk/plugin/game_helper.h"
#include "sdk/plugin/game_util.h"

namespace mygame::sdk {
namespace {

using detail::nowMs;
using detail::queueState;
const ObjectAdsCf& record(const AdsHelper* helper) { return detail::recordInForce(helper); }

// The network name that puts an ad under the low-level rules. It is compared whole, unlike the
// partial match in subTypeOfNetwork.
constexpr const char* kMaxOwnDemand = "AppLovin";
// The units as getFullLoaded numbers them; a rewarded ad has only the normal one.
constexpr int kNoUnit = 0, kNormalUnit = 1, kSplashUnit = 2;

}  // namespace

// Receives the SDK's events on its thread and only queues them for the main thread, where the
// unit id is checked against the adapter's ids.
class AdsMax::Events : public MaxSdkListener {
public:
    explicit Events(AdsMax* owner) : owner_(owner) {}

    // An event of a show reaches the adapter only when it is about the ad on screen: a late
    // event of an earlier ad must not end or reward the show in progress.
    template <class F>
    static auto ofShow(FullScreen which, const MaxAdInfo& info, F f) {
        // The creative id is copied because the check runs later on the main thread, against the
        // ad on screen at that time.
        return [which, creative = info.creativeIdentifier, f = std::move(f)](AdsMax& m) {
            if (m.isOfShowOnScreen(which, creative)) f(m);
        };
    }

    void onSdkInitialized(const MaxSdkConfiguration&) override {
        post([](AdsMax& m) { m.onSdkInitialized(); });
    }
    void onInterstitialLoaded(const std::string& u, const MaxAdInfo& i) override {
        full(u, [i](AdsMax& m) { m.onLoadedEvent(FullScreen::Interstitial, i); });
    }
    void onInterstitialLoadFailed(const std::string& u, const MaxErrorInfo&) override {
        full(u, [](AdsMax& m) { m.onLoadFailedEvent(FullScreen::Interstitial); });
    }
    void onInterstitialDisplayed(const std::string& u, const MaxAdInfo& i) override {
        full(u, ofShow(FullScreen::Interstitial, i, [](AdsMax& m) { m.onDisplayedEvent(FullScreen::Interstitial); }));
    }
    // A failed display ends the show through the same handler as a close, with a different end
    // state.
    void onInterstitialDisplayFailed(const std::string& u, const MaxErrorInfo&, const MaxAdInfo& i) override {
        full(u, ofShow(FullScreen::Interstitial, i,
                       [](AdsMax& m) { m.onShowEndedEvent(FullScreen::Interstitial, AD_State::AD_SHOW_FAIL); }));
    }
    void onInterstitialHidden(const std::string& u, const MaxAdInfo& i) override {
        full(u, ofShow(FullScreen::Interstitial, i,
                       [](AdsMax& m) { m.onShowEndedEvent(FullScreen::Interstitial, AD_State::AD_CLOSE); }));
    }
    void onInterstitialRevenuePaid(const std::string& u, const MaxAdInfo& i) override {
        // Not filtered by ofShow: revenue of an earlier ad still has to be counted when its event
        // comes late.
        full(u, [u, i](AdsMax& m) { m.onPaidEvent(u, i); });
    }
    void onRewardedLoaded(const std::string& u, const MaxAdInfo& i) override {
        gift(u, [i](AdsMax& m) { m.onLoadedEvent(FullScreen::Rewarded, i); });
    }
    void onRewardedLoadFailed(const std::string& u, const MaxErrorInfo&) override {
        gift(u, [](AdsMax& m) { m.onLoadFailedEvent(FullScreen::Rewarded); });
    }
    void onRewardedDisplayed(const std::string& u, const MaxAdInfo& i) override {
        gift(u, ofShow(FullScreen::Rewarded, i, [](AdsMax& m) { m.onDisplayedEvent(FullScreen::Rewarded); }));
    }
    void onRewardedDisplayFailed(const std::string& u, const MaxErrorInfo&, const MaxAdInfo& i) override {
        gift(u, ofShow(FullScreen::Rewarded, i,
                       [](AdsMax& m) { m.onShowEndedEvent(FullScreen::Rewarded, AD_State::AD_SHOW_FAIL); }));
    }
    void onRewardedHidden(const std::string& u, const MaxAdInfo& i) override {
        gift(u, ofShow(FullScreen::Rewarded, i, [](AdsMax& m) { m.onShowEndedEvent(FullScreen::Rewarded, AD_State::AD_CLOSE); }));
    }
    // Only notes the reward; the caller hears of it when the ad is hidden.
    void onRewardedReceivedReward(const std::string& u, const MaxAdInfo& i) override {
        gift(u, ofShow(FullScreen::Rewarded, i, [](AdsMax& m) { m.onGiftRewardEvent(); }));
    }
    // A click on the rewarded ad is not a completed view: it grants nothing.
    void onRewardedClicked(const std::string&, const MaxAdInfo&) override {}
    void onRewardedRevenuePaid(const std::string& u, const MaxAdInfo& i) override {
        gift(u, [u, i](AdsMax& m) { m.onPaidEvent(u, i); });
    }
    void onBannerLoaded(const std::string& u, const MaxAdInfo&) override {
        banner(u, [](AdsMax& m) { m.onBannerLoadedEvent(); });
    }
    void onBannerLoadFailed(const std::string& u, const MaxErrorInfo&) override {
        banner(u, [](AdsMax& m) { m.onBannerLoadFailedEvent(); });
    }
    void onBannerRevenuePaid(const std::string& u, const MaxAdInfo& i) override {
        banner(u, [u, i](AdsMax& m) { m.onPaidEvent(u, i); });
    }

private:
    template <class F>
    void post(F f) {
        // The queued action may outlive the adapter, so it holds a Ref and does nothing once the
        // adapter is gone.
        engine::Ref<AdsMax> ref = owner_;
        AdsProcessCB::Enqueue([ref, f = std::move(f)] {
            if (AdsMax* m = ref.get()) f(*m);
        });
    }
    // Events of other instances' units are dropped once on the main thread.
    template <class F>
    void full(const std::string& unit, F f) {
        post([unit, f = std::move(f)](AdsMax& m) {
            // The ids are read when the action runs, not when the event came. Interstitial events
            // may belong to the normal or the splash unit, and both feed the same fields.
            if (m.isAdsInited && (unit == m.fullId || unit == m.splashId)) f(m);
        });
    }
    template <class F>
    void gift(const std::string& unit, F f) {
        post([unit, f = std::move(f)](AdsMax& m) {
            if (m.isAdsInited && unit == m.giftId) f(m);
        });
    }
    template <class F>
    void banner(const std::string& unit, F f) {
        post([unit, f = std::move(f)](AdsMax& m) {
            if (m.isAdsInited && unit == m.bannerId) f(m);
        });
    }

    engine::Ref<AdsMax> owner_;
};

AdsMax::AdsMax() { adsType = network::ApplovinMax; }

// Unsubscribes before the listener is freed, so the SDK keeps no dangling pointer. After onDestroy
// events_ is null and this does nothing.
AdsMax::~AdsMax() {
    if (events_ && sdk()) sdk()->removeListener(events_.get());
}

void AdsMax::onDestroy() {
    if (events_ && sdk()) sdk()->removeListener(events_.get());
    events_.reset();
}

// Matches a part of the name, and the first hit in table order wins: a name containing Unity Ads
// gives 2. An empty or unlisted name gives 6, which includes AppLovin itself.
int AdsMax::subTypeOfNetwork(const std::string& name) {
    if (name.empty()) return 6;
    static const std::pair<const char*, int> table[] = {
        {"Google AdMob", 0}, {"Facebook", 1},   {"Unity Ads", 2},  {"AdColony", 40},          {"Chartboost", 41},
        {"Fyber", 42},       {"Google Ad Manager", 43}, {"InMobis", 44}, {"IronSource", 3}, {"Mintegral", 45},
        {"Tapjoy", 46},      {"Pangle", 47}};
    for (const auto& [part, number] : table)
        if (name.find(part) != std::string::npos) return number;
    return 6;
}

void AdsMax::AdsAwake() { isEnable = true; }

// May be called again: the state returns to not initialized, but the listener is added once, so
// events do not arrive twice.
void AdsMax::InitAds() {
    isEnable = true;
    isAdsInited = false;
    MaxSdk* max = sdk();
    if (!max) {
        engine::log::warn("mysdk: max no sdk installed");
        return;
    }
    if (!events_) {
        events_ = std::make_unique<Events>(this);
        max->addListener(events_.get());
    }
    // Only the instance of this type sets the key and starts the SDK. Another instance waits for
    // the initialization event or takes the branch below.
    if (adsType == network::ApplovinMax) {
        max->setSdkKey(appId);
        max->initializeSdk();
    } else if (max->isInitialized()) {
        // The other instance started the SDK before this one subscribed.
        engine::Ref<AdsMax> ref = this;
        AdsProcessCB::Enqueue([ref] {
            if (AdsMax* m = ref.get()) m->onSdkInitialized();
        });
    }
}

void AdsMax::onSdkInitialized() {
    // Both the SDK's event and the action queued by InitAds can lead here; the second one is
    // ignored, so the first loads and the consent step are not repeated.
    if (isAdsInited) return;
    isAdsInited = true;
    engine::log::info("mysdk: max inited adsType=" + std::to_string(adsType));
    // The helper is notified and the first loads start from the main instance alone, otherwise two
    // instances would each start them.
    if (adsType != network::ApplovinMax || !advhelper) return;
    AdsHelper* helper = advhelper;
    helper->onAdsInitSuc();
    AdsProcessCB::Enqueue(
        [helper] {
            helper->loadFull4ThisTurn(false, 99, false, nullptr);
            helper->loadGift4ThisTurn(99, nullptr);
        },
        0.1f);
    auto& store = engine::Store::instance();
    if (store.getInt("mem_show_CMP", 0) == 1) return;
    // A stored -1 sends the bridge message in place of the consent form, so whoever waits for the
    // form's answer still gets one.
    if (store.getInt("user_allow_track_ads", 0) == -1) {
        if (auto* bridge = plugin::Android::GameAdsHelperBridge::Instance) bridge->onMessage("AndroidCBCMP", "");
    } else {
        plugin::Android::GameUtil::current().ShowconsentCMP(false);
    }
}

// Holds references, so a const Format still writes the adapter's own fields. It must not outlive
// the adapter; queued work therefore carries the FullScreen value and calls format again.
struct AdsMax::Format : FullScreenFields {
    int64_t& timeOwnWait;  // when a MAX-own ad was loaded, ms
    int& reloadWithApplovin;
    std::string& nameCurr;
    bool& isFirstLoad;
};

AdsMax::Format AdsMax::format(FullScreen which) {
    if (which == FullScreen::Rewarded)
        return {fieldsOf(which), timeLoadGift4Wait, giftReloadWithApplovin, nameGiftCurr, isGiftFirstLoad};
    return {fieldsOf(which), timeLoadFull4Wait, fullReloadWithApplovin, nameFullCurr, isFullFirstLoad};
}

int AdsMax::stateShowAppLlovin() const { return record(advhelper).stateShowAppLlovin; }

bool AdsMax::belowApplovinLevel(int level) const { return level < record(advhelper).levelShowAppLovin; }

// True while a MAX-own ad is inside its waiting time. With timewaitload 10000, an ad loaded at
// 5000 is held up to 14999 and free from 15000. A loadedAt of 0 means no wait applies, and
// reaching the configured level lifts the hold at once.
bool AdsMax::heldByOwnWait(int64_t loadedAt, int level) const {
    return stateShowAppLlovin() == applovin_hold::WaitAfterLoad && belowApplovinLevel(level) && loadedAt > 0 &&
           nowMs() - loadedAt < timewaitload;
}

void AdsMax::answer(AdCallBack& cb, AD_State state, bool queued) {
    // Emptied before the call: a callback that starts another load can store a new one here
    // without it being wiped, and no answer is given twice.
    AdCallBack call = std::exchange(cb, nullptr);
    if (queued)
        queueState(call, state);
    else if (call)
        call(state);
}

// Leaves the callback in place, unlike answer, because a show reports further states up to its
// end.
void AdsMax::showState(AdCallBack& cb, AD_State state) {
    if (cb) {
        AdCallBack keep = cb;  // the callback may replace itself
        keep(state);
    }
}

// Without a helper the level is 0, which is below any positive level setting.
int AdsMax::requestLevel(const Format& f) const {
    if (!advhelper) return 0;
    return f.rewarded() ? advhelper->level4ApplovinGift() : advhelper->level4ApplovinFull();
}

const std::string& AdsMax::unitId(const Format& f, int unit) const {
    if (f.rewarded()) return giftId;
    return unit == kSplashUnit ? splashId : fullId;
}

// Gives the unit that can be shown now, with holds applied, whereas sdkReady asks the SDK alone.
int AdsMax::readyUnit(const Format& f, bool splash) {
    if (f.rewarded()) return getGiftLoaded() ? kNormalUnit : kNoUnit;
    return getFullLoaded(splash);
}

bool AdsMax::sdkReady(const Format& f, const std::string& unit) const {
    MaxSdk* max = sdk();
    return max && (f.rewarded() ? max->isRewardedAdReady(unit) : max->isInterstitialReady(unit));
}

bool AdsMax::anyFullUnitReady() const {
    MaxSdk* max = sdk();
    return max && (max->isInterstitialReady(fullId) || (validSplash() && max->isInterstitialReady(splashId)));
}

// ---- interstitial and rewarded ----

void AdsMax::loadFull(bool splash, AdCallBack cb) {
    // Without a valid splash unit the request is served by the normal unit.
    if (splash && !validSplash()) splash = false;
    isSplash = splash;
    load(format(FullScreen::Interstitial), splash, std::move(cb));
}

void AdsMax::loadGift(AdCallBack cb) { load(format(FullScreen::Rewarded), false, std::move(cb)); }

// One load per format at a time. The callback is kept before the isLoading check, so a request
// made during a load is answered by that load instead of starting a second one.
void AdsMax::load(const Format& f, bool splash, AdCallBack cb) {
    // Every request refills the number of MAX-own ads that onLoadedEvent may discard.
    f.reloadWithApplovin = record(advhelper).tryloadApplovin;
    detail::keepLoadCallback(f.cbLoad, std::move(cb));
    if (f.isLoading) return;
    // An ad whose show never reported its end is gone from the SDK: load anew.
    if (f.isLoaded && !(f.rewarded() ? sdkReady(f, giftId) : anyFullUnitReady())) f.isLoaded = false;
    if (f.isLoaded) {
        // An ad is there but cannot be shown yet. The WAIT state makes the helper's load walk go
        // on to its next entry, where AD_LOAD_OK would end it.
        if (heldByOwnWait(f.timeOwnWait, requestLevel(f)) || readyUnit(f, splash) == kNoUnit)
            answer(f.cbLoad, AD_State::AD_LOAD_OK_WAIT, true);
        else
            answer(f.cbLoad, AD_State::AD_LOAD_OK, false);
        return;
    }
    // A new request starts with the full number of attempts; retries enter at tryLoad and keep the
    // count.
    f.tryLoad = 0;
    tryLoad(f, splash);
}

void AdsMax::tryLoadFull(bool splash) { tryLoad(format(FullScreen::Interstitial), splash); }

void AdsMax::tryloadGift() { tryLoad(format(FullScreen::Rewarded), false); }

void AdsMax::tryLoad(const Format& f, bool splash) {
    MaxSdk* max = sdk();
    // The normal unit's id is required even for a splash load, since retries after a failure go to
    // the normal unit.
    if (max && isAdsInited && f.tryLoad < toTryLoad && unitId(f, kNormalUnit).size() > 4) {
        f.isLoading = true;
        f.isLoaded = false;
        // The network that fills the ad is unknown until it has loaded, so the number of the
        // previous one must not linger.
        if (!f.rewarded()) adsFullSubType = -1;
        f.timeLoad = nowMs();
        f.isFirstLoad = true;
        const std::string& unit = unitId(f, splash && validSplash() ? kSplashUnit : kNormalUnit);
        engine::Ref<AdsMax> ref = this;
        const FullScreen which = f.format;
        // The start time doubles as the mark of this load, by which the timeout recognizes it.
        const int64_t startedAt = f.timeLoad;
        AdsProcessCB::Enqueue(
            [ref, which, startedAt] {
                if (AdsMax* m = ref.get()) m->onLoadTimedOut(which, startedAt);
            },
            detail::kLoadTimeoutSeconds);
        if (f.rewarded())
            max->loadRewardedAd(unit);
        else
            max->loadInterstitial(unit);
        return;
    }
    // Reached when the attempts are used up, the SDK is absent or not initialized, or the id is
    // too short.
    answer(f.cbLoad, AD_State::AD_LOAD_FAIL, true);
}

// No answer in time: the load counts as failed. A late answer still loads the ad for the next
// request.
void AdsMax::onLoadTimedOut(FullScreen which, int64_t startedAt) {
    const Format f = format(which);
    // The load has finished, or a newer one has begun with its own start time, and this timeout no
    // longer concerns it.
    if (!f.isLoading || f.timeLoad != startedAt) return;
    engine::log::info("mysdk: max load timed out adsType=" + std::to_string(adsType));
    // Frees the format for another load, which would otherwise be turned away at the isLoading
    // check.
    f.isLoading = false;
    answer(f.cbLoad, AD_State::AD_LOAD_FAIL, false);
}

// An empty id on either side cannot tell two ads apart, so the event is let through rather than
// leaving a show without its end.
bool AdsMax::isOfShowOnScreen(FullScreen which, const std::string& creative) const {
    const std::string& showing = which == FullScreen::Rewarded ? giftCreativeShowing_ : fullCreativeShowing_;
    return creative.empty() || showing.empty() || creative == showing;
}

void AdsMax::onLoadedEvent(FullScreen which, const MaxAdInfo& info) {
    const Format f = format(which);
    // Kept per unit, because the normal and splash interstitials can both be loaded; show picks
    // the entry of the unit it displays.
    creativeLoaded_[info.adUnitIdentifier] = info.creativeIdentifier;
    f.nameCurr = info.networkName;
    if (!f.rewarded()) adsFullSubType = subTypeOfNetwork(info.networkName);
    f.timeOwnWait = 0;
    f.isLoading = false;
    const ObjectAdsCf& cf = record(advhelper);
    const bool ownBelow = info.networkName == kMaxOwnDemand && belowApplovinLevel(requestLevel(f));
    // With an allowance of 2, the first two MAX-own ads are discarded and the third is kept, as
    // the allowance is then 0. This bounds the reloads when no other network fills.
    if (ownBelow && cf.stateShowAppLlovin == applovin_hold::DiscardAndReload && f.reloadWithApplovin > 0) {
        --f.reloadWithApplovin;
        f.isLoaded = false;
        // The walk waiting on this load goes on; the reload is for a later request.
        answer(f.cbLoad, AD_State::AD_LOAD_OK_WAIT, true);
        tryLoad(f, false);
        return;
    }
    f.isLoaded = true;
    if (ownBelow && cf.stateShowAppLlovin == applovin_hold::WaitAfterLoad) {
        // Starts the waiting time that heldByOwnWait measures. The ad counts as loaded, but
        // getFullLoaded and getGiftLoaded refuse it until the time is over.
        f.timeOwnWait = nowMs();
        answer(f.cbLoad, AD_State::AD_LOAD_OK_WAIT, true);
    } else if (cf.loadOtherWhenLoadedApplovinButNotReady && sdk() && !sdkReady(f, info.adUnitIdentifier)) {
        answer(f.cbLoad, AD_State::AD_LOAD_OK_WAIT, true);
    } else {
        answer(f.cbLoad, AD_State::AD_LOAD_OK, true);
    }
}

// The caller is not told yet: a retry is queued, and tryLoad answers AD_LOAD_FAIL once the
// attempts are spent. With toTryLoad 3, attempts run at counts 0, 1 and 2, and the third failure
// makes the count 3 and ends it.
void AdsMax::onLoadFailedEvent(FullScreen which) {
    const Format f = format(which);
    f.isLoading = false;
    f.isLoaded = false;
    engine::Ref<AdsMax> ref = this;
    AdsProcessCB::Enqueue(
        [ref, which] {
            if (AdsMax* m = ref.get()) {
                const Format retry = m->format(which);
                ++retry.tryLoad;
                m->tryLoad(retry, false);
            }
        },
        1);
}

// Returns 0 for none, 1 for the normal unit and 2 for the splash unit. The requested kind is
// preferred, but the other one stands in when only that is ready.
int AdsMax::getFullLoaded(bool splash) {
    MaxSdk* max = sdk();
    if (!isFullLoaded || !max) return kNoUnit;
    // Checked before the SDK is asked, as the SDK would report a held ad as ready.
    if (heldByOwnWait(timeLoadFull4Wait, advhelper ? advhelper->level4ApplovinFull() : 0)) return kNoUnit;
    const bool fullReady = max->isInterstitialReady(fullId);
    const bool splashReady = validSplash() && max->isInterstitialReady(splashId);
    if (splash && validSplash()) return splashReady ? kSplashUnit : fullReady ? kNormalUnit : kNoUnit;
    return fullReady ? kNormalUnit : splashReady ? kSplashUnit : kNoUnit;
}

bool AdsMax::getGiftLoaded() {
    MaxSdk* max = sdk();
    if (!isGiftLoaded || !max || !max->isRewardedAdReady(giftId)) return false;
    const int level = advhelper ? advhelper->level4ApplovinGift() : 0;
    if (heldByOwnWait(timeLoadGift4Wait, level)) return false;
    // This mode refuses the loaded ad outright below the level, with no waiting time that would
    // release it.
    if (stateShowAppLlovin() == applovin_hold::NotAtLowLevels && belowApplovinLevel(level)) return false;
    return true;
}

bool AdsMax::showFull(bool splash, AdCallBack cb) {
    return show(format(FullScreen::Interstitial), splash, std::move(cb));
}

bool AdsMax::showGift(AdCallBack cb) { return show(format(FullScreen::Rewarded), false, std::move(cb)); }

// Returns false without calling cb when nothing can be shown, and the helper then tries its next
// entry. On true, the outcome arrives through cb.
bool AdsMax::show(const Format& f, bool splash, AdCallBack cb) {
    // Cleared first, so that a refused show leaves no callback of an earlier one behind.
    f.cbShow = nullptr;
    // Asked once and used for both the creative and the show call; asking again could give the
    // other unit.
    const int unit = readyUnit(f, splash);
    if (unit == kNoUnit) return false;
    f.tryLoad = 0;
    if (f.rewarded()) {
        isRewardCom = false;  // only this show's reward event counts
        giftShowing_ = true;
    }
    f.cbShow = std::move(cb);
    (f.rewarded() ? giftCreativeShowing_ : fullCreativeShowing_) = creativeLoaded_[unitId(f, unit)];
    // The unit found ready is the one shown.
    if (f.rewarded())
        sdk()->showRewardedAd(unitId(f, unit));
    else
        sdk()->showInterstitial(unitId(f, unit));
    return true;
}

void AdsMax::onDisplayedEvent(FullScreen which) { showState(format(which).cbShow, AD_State::AD_SHOW); }

void AdsMax::onGiftRewardEvent() {
    // A reward outside a show is ignored, or it would count for the next ad.
    if (giftShowing_) isRewardCom = true;
}

// The common end of a show, for a close and for a failed display. A rewarded ad answers twice:
// first reward or no reward, then the end state.
void AdsMax::onShowEndedEvent(FullScreen which, AD_State end) {
    const Format f = format(which);
    f.isLoaded = false;
    bool earned = false;
    if (f.rewarded()) {
        giftShowing_ = false;
        // Needs both the reward event and a proper close, so a failed display grants nothing. The
        // exchange also clears the mark for the next show.
        earned = std::exchange(isRewardCom, false) && end == AD_State::AD_CLOSE;
    }
    AdCallBack cb = std::exchange(f.cbShow, nullptr);  // the show is over: duplicates reach no one
    if (cb) {
        if (f.rewarded()) cb(earned ? AD_State::AD_REWARD_OK : AD_State::AD_REWARD_FAIL);
        cb(end);
    }
    if (f.rewarded())
        onGiftClose();
    else
        onFullClose();
    if (end == AD_State::AD_CLOSE) f.tryLoad = 0;
}

void AdsMax::clearCurrFull() { clearCurr(format(FullScreen::Interstitial)); }

void AdsMax::clearCurrGift() { clearCurr(format(FullScreen::Rewarded)); }

// Forgets the ad on the adapter's side only; the SDK is not told. Zeroing the time also lifts a
// running wait.
void AdsMax::clearCurr(const Format& f) {
    f.isLoaded = false;
    f.timeOwnWait = 0;
}

// ---- banner ----

static MaxBannerPosition maxPosition(int pos) {
    return pos == 0 ? MaxBannerPosition::TopCenter : MaxBannerPosition::BottomCenter;
}

// The newest callback replaces the previous one, so when a load is already running its answer goes
// to the latest request.
void AdsMax::loadBanner(int type, AdCallBack cb) {
    cbBanner = std::move(cb);
    if (dicBanner[type].isBNLoading) return;
    tryLoadBanner(type);
}

void AdsMax::tryLoadBanner(int type) {
    MaxSdk* max = sdk();
    BannerType& bt = dicBanner[type];
    if (!max || !isAdsInited || BNTryLoad >= toTryLoad || bannerId.size() <= 4) {
        answer(cbBanner, AD_State::AD_LOAD_FAIL, true);
        return;
    }
    // The banner is created under one unit id, so the old one has to go before another is made.
    if (isBnCreate) max->destroyBanner(bannerId);
    // Banner events carry no type, so the handlers find the entry of dicBanner through this field.
    bannerTypeCurr_ = type;
    bnCurrPos = bt.posBanner;
    max->createBanner(bannerId, maxPosition(bt.posBanner));
    // A width of zero or less asks for an adaptive banner; a positive width turns that off and is
    // set as given.
    if (bnWidth <= 0) {
        max->setBannerExtraParameter(bannerId, "adaptive_banner", "true");
    } else {
        max->setBannerExtraParameter(bannerId, "adaptive_banner", "false");
        max->setBannerWidth(bannerId, float(bnWidth));
    }
    isBnCreate = true;
    bt.isBNLoading = true;
    bt.isBNloaded = false;
    timeLoadBN = nowMs();
    // The visibility asked for is applied at creation, so a banner loaded ahead of time does not
    // appear by itself.
    if (bt.isBNShow)
        max->showBanner(bannerId);
    else
        max->hideBanner(bannerId);
}

// Returns true only when a loaded banner is shown at once. False can also mean that it is loading
// and will appear from onBannerLoadedEvent.
bool AdsMax::showBanner(int type, int pos, int width, AdCallBack cb, float) {
    BannerType& bt = dicBanner[type];
    // The wish and the position are recorded before loading, because tryLoadBanner and the loaded
    // event read them from here.
    bt.isBNShow = true;
    bt.isBNHide = false;
    bt.posBanner = pos;
    bnWidth = width;
    if (!bt.isBNloaded || !sdk()) {
        loadBanner(type, std::move(cb));
        return false;
    }
    cbBanner = std::move(cb);
    MaxSdk* max = sdk();
    if (width <= 0) {
        max->setBannerExtraParameter(bannerId, "adaptive_banner", "true");
    } else {
        max->setBannerExtraParameter(bannerId, "adaptive_banner", "false");
        max->setBannerWidth(bannerId, float(width));
    }
    bnCurrPos = pos;
    max->updateBannerPosition(bannerId, maxPosition(pos));
    max->showBanner(bannerId);
    bt.isShowing = true;
    return true;
}

// Placement by rectangle is not offered: the request fails and the banner's state stays untouched.
bool AdsMax::showBanner(int, engine::Rect, AdCallBack cb) {
    answer(cb, AD_State::AD_LOAD_FAIL, true);
    return false;
}

void AdsMax::hideBanner(int type) {
    BannerType& bt = dicBanner[type];
    // Also holds for a load still running: when it finishes, the loaded event sees the flag and
    // keeps the banner hidden.
    bt.isBNShow = false;
    bt.isBNHide = true;
    bt.isShowing = false;
    if (sdk() && isBnCreate) sdk()->hideBanner(bannerId);
}

// Leaves isBNShow alone, so a later load still follows the last show or hide request.
void AdsMax::destroyBanner(int type) {
    BannerType& bt = dicBanner[type];
    bt.isBNloaded = bt.isBNLoading = bt.isShowing = false;
    if (sdk() && isBnCreate) sdk()->destroyBanner(bannerId);
    isBnCreate = false;
}

void AdsMax::onBannerLoadedEvent() {
    BannerType& bt = dicBanner[bannerTypeCurr_];
    bt.isBNLoading = false;
    bt.isBNloaded = true;
    bt.isBNHasLoaded = true;
    BNTryLoad = 0;
    AdapterReports::getBanner(adsType, sdk() ? sdk()->getBannerLayout(bannerId) : engine::Rect{});
    AdapterReports::bannerLoadOk(adsType);
    answer(cbBanner, AD_State::AD_LOAD_OK, false);
    if (!sdk()) return;
    // Read after the callback has run, so a show or hide made inside it decides what happens here.
    if (bt.isBNShow) {
        sdk()->showBanner(bannerId);
        bt.isShowing = true;
    } else {
        sdk()->hideBanner(bannerId);
        bt.isShowing = false;
    }
}

void AdsMax::onBannerLoadFailedEvent() {
    BannerType& bt = dicBanner[bannerTypeCurr_];
    bt.isBNLoading = false;
    bt.isBNloaded = false;
    bt.isShowing = false;
    answer(cbBanner, AD_State::AD_LOAD_FAIL, false);
    // The type is copied so that the queued report does not touch the adapter, which may be gone
    // by then.
    const int type = adsType;
    AdsProcessCB::Enqueue([type] { AdapterReports::bannerLoadFail(type); }, 1);
    if (sdk()) sdk()->hideBanner(bannerId);
}

// Native ads are not offered here; the failure is still reported, so a caller waiting for an
// answer can go on.
void AdsMax::loadNative(AdCallBack cb) { answer(cb, AD_State::AD_LOAD_FAIL, true); }

bool AdsMax::showNative(engine::Rect, AdCallBack cb) {
    answer(cb, AD_State::AD_LOAD_FAIL, true);
    return false;
}

// ---- revenue ----

void AdsMax::onPaidEvent(const std::string& adUnitId, const MaxAdInfo& info) {
    // The values are matched by position, so their order has to follow the report's fields.
    // Without an SDK the country is left empty.
    AdapterReports::paidMax({adUnitId, info.adUnitIdentifier, info.networkName, info.adFormat, info.revenue,
                             sdk() ? sdk()->configuration().countryCode : "", info.networkPlacement});
}

}  // namespace mygame::sdk
