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

constexpr const char* kMaxOwnDemand = "AppLovin";

}  // namespace

// Receives the SDK's events on its thread and only queues them for the main thread, where the
// unit id is checked against the adapter's ids.
class AdsMax::Events : public MaxSdkListener {
public:
    explicit Events(AdsMax* owner) : owner_(owner) {}

    void onSdkInitialized(const MaxSdkConfiguration&) override {
        post([](AdsMax& m) { m.onSdkInitialized(); });
    }
    void onInterstitialLoaded(const std::string& u, const MaxAdInfo& i) override {
        full(u, [i](AdsMax& m) { m.onFullLoadedEvent(i); });
    }
    void onInterstitialLoadFailed(const std::string& u, const MaxErrorInfo&) override {
        full(u, [](AdsMax& m) { m.onFullLoadFailedEvent(); });
    }
    void onInterstitialDisplayed(const std::string& u, const MaxAdInfo&) override {
        full(u, [](AdsMax& m) { m.onFullDisplayedEvent(); });
    }
    void onInterstitialDisplayFailed(const std::string& u, const MaxErrorInfo&, const MaxAdInfo&) override {
        full(u, [](AdsMax& m) { m.onFullDisplayFailedEvent(); });
    }
    void onInterstitialHidden(const std::string& u, const MaxAdInfo&) override {
        full(u, [](AdsMax& m) { m.onFullHiddenEvent(); });
    }
    void onInterstitialRevenuePaid(const std::string& u, const MaxAdInfo& i) override {
        full(u, [u, i](AdsMax& m) { m.onPaidEvent(u, i); });
    }
    void onRewardedLoaded(const std::string& u, const MaxAdInfo& i) override {
        gift(u, [i](AdsMax& m) { m.onGiftLoadedEvent(i); });
    }
    void onRewardedLoadFailed(const std::string& u, const MaxErrorInfo&) override {
        gift(u, [](AdsMax& m) { m.onGiftLoadFailedEvent(); });
    }
    void onRewardedDisplayed(const std::string& u, const MaxAdInfo&) override {
        gift(u, [](AdsMax& m) { m.onGiftDisplayedEvent(); });
    }
    void onRewardedDisplayFailed(const std::string& u, const MaxErrorInfo&, const MaxAdInfo&) override {
        gift(u, [](AdsMax& m) { m.onGiftDisplayFailedEvent(); });
    }
    void onRewardedHidden(const std::string& u, const MaxAdInfo&) override {
        gift(u, [](AdsMax& m) { m.onGiftHiddenEvent(); });
    }
    void onRewardedReceivedReward(const std::string& u, const MaxAdInfo&) override {
        gift(u, [](AdsMax& m) { m.onGiftRewardEvent(); });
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
        engine::Ref<AdsMax> ref = owner_;
        AdsProcessCB::Enqueue([ref, f = std::move(f)] {
            if (AdsMax* m = ref.get()) f(*m);
        });
    }
    // Events of other instances' units are dropped once on the main thread.
    template <class F>
    void full(const std::string& unit, F f) {
        post([unit, f = std::move(f)](AdsMax& m) {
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

AdsMax::~AdsMax() {
    if (events_ && sdk()) sdk()->removeListener(events_.get());
}

void AdsMax::onDestroy() {
    if (events_ && sdk()) sdk()->removeListener(events_.get());
    events_.reset();
}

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
    if (isAdsInited) return;
    isAdsInited = true;
    engine::log::info("mysdk: max inited adsType=" + std::to_string(adsType));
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
    if (store.getInt("user_allow_track_ads", 0) == -1) {
        if (auto* bridge = plugin::Android::GameAdsHelperBridge::Instance) bridge->onMessage("AndroidCBCMP", "");
    } else {
        plugin::Android::GameUtil::current().ShowconsentCMP(false);
    }
}

int AdsMax::stateShowAppLlovin() const { return record(advhelper).stateShowAppLlovin; }

bool AdsMax::belowApplovinLevel(int level) const { return level < record(advhelper).levelShowAppLovin; }

bool AdsMax::heldByOwnWait(int64_t loadedAt, int level) const {
    return stateShowAppLlovin() == 1 && belowApplovinLevel(level) && loadedAt > 0 && nowMs() - loadedAt < timewaitload;
}

void AdsMax::answer(AdCallBack& cb, AD_State state, bool queued) {
    AdCallBack call = std::exchange(cb, nullptr);
    if (queued)
        queueState(call, state);
    else if (call)
        call(state);
}

void AdsMax::showState(AdCallBack& cb, AD_State state) {
    if (cb) {
        AdCallBack keep = cb;  // the callback may replace itself
        keep(state);
    }
}

// ---- interstitial ----

void AdsMax::loadFull(bool splash, AdCallBack cb) {
    if (splash && !validSplash()) splash = false;
    isSplash = splash;
    fullReloadWithApplovin = record(advhelper).tryloadApplovin;
    cbFullLoad = std::move(cb);
    if (isFullLoading) return;
    // An ad whose show never reported its end is gone from the SDK: load anew.
    if (isFullLoaded && !anyFullUnitReady()) isFullLoaded = false;
    if (isFullLoaded) {
        const int level = advhelper ? advhelper->level4ApplovinFull() : 0;
        if (heldByOwnWait(timeLoadFull4Wait, level) || getFullLoaded(splash) == 0)
            answer(cbFullLoad, AD_State::AD_LOAD_OK_WAIT, true);
        else
            answer(cbFullLoad, AD_State::AD_LOAD_OK, false);
        return;
    }
    FullTryLoad = 0;
    tryLoadFull(splash);
}

void AdsMax::tryLoadFull(bool splash) {
    MaxSdk* max = sdk();
    if (max && isAdsInited && FullTryLoad < toTryLoad && fullId.size() > 4) {
        isFullLoading = true;
        isFullLoaded = false;
        adsFullSubType = -1;
        timeLoadFull = nowMs();
        isFullFirstLoad = true;
        max->loadInterstitial(splash && validSplash() ? splashId : fullId);
        return;
    }
    answer(cbFullLoad, AD_State::AD_LOAD_FAIL, true);
}

void AdsMax::onFullLoadedEvent(const MaxAdInfo& info) {
    nameFullCurr = info.networkName;
    adsFullSubType = subTypeOfNetwork(info.networkName);
    timeLoadFull4Wait = 0;
    isFullLoading = false;
    const ObjectAdsCf& cf = record(advhelper);
    const int level = advhelper ? advhelper->level4ApplovinFull() : 0;
    const bool ownBelow = info.networkName == kMaxOwnDemand && belowApplovinLevel(level);
    if (ownBelow && cf.stateShowAppLlovin == 3 && fullReloadWithApplovin > 0) {
        --fullReloadWithApplovin;
        isFullLoaded = false;
        cbFullLoad = nullptr;  // the orchestrator's next request restarts its walk
        tryLoadFull(false);
        return;
    }
    isFullLoaded = true;
    if (ownBelow && cf.stateShowAppLlovin == 1) {
        timeLoadFull4Wait = nowMs();
        answer(cbFullLoad, AD_State::AD_LOAD_OK_WAIT, true);
    } else if (cf.loadOtherWhenLoadedApplovinButNotReady && sdk() && !sdk()->isInterstitialReady(info.adUnitIdentifier)) {
        answer(cbFullLoad, AD_State::AD_LOAD_OK_WAIT, true);
    } else {
        answer(cbFullLoad, AD_State::AD_LOAD_OK, true);
    }
}

void AdsMax::onFullLoadFailedEvent() {
    isFullLoading = false;
    isFullLoaded = false;
    engine::Ref<AdsMax> ref = this;
    AdsProcessCB::Enqueue(
        [ref] {
            if (AdsMax* m = ref.get()) {
                ++m->FullTryLoad;
                m->tryLoadFull(false);
            }
        },
        1);
}

bool AdsMax::anyFullUnitReady() const {
    MaxSdk* max = sdk();
    return max && (max->isInterstitialReady(fullId) || (validSplash() && max->isInterstitialReady(splashId)));
}

int AdsMax::getFullLoaded(bool splash) {
    MaxSdk* max = sdk();
    if (!isFullLoaded || !max) return 0;
    if (heldByOwnWait(timeLoadFull4Wait, advhelper ? advhelper->level4ApplovinFull() : 0)) return 0;
    const bool fullReady = max->isInterstitialReady(fullId);
    const bool splashReady = validSplash() && max->isInterstitialReady(splashId);
    if (splash && validSplash()) return splashReady ? 2 : fullReady ? 1 : 0;
    return fullReady ? 1 : splashReady ? 2 : 0;
}

bool AdsMax::showFull(bool splash, AdCallBack cb) {
    cbFullShow = nullptr;
    const int unit = getFullLoaded(splash);
    if (unit == 0) return false;
    FullTryLoad = 0;
    cbFullShow = std::move(cb);
    // The unit found ready is the one shown.
    sdk()->showInterstitial(unit == 2 ? splashId : fullId);
    return true;
}

void AdsMax::onFullDisplayedEvent() { showState(cbFullShow, AD_State::AD_SHOW); }

void AdsMax::onFullDisplayFailedEvent() {
    isFullLoaded = false;
    AdCallBack cb = std::exchange(cbFullShow, nullptr);  // the show is over: duplicates reach no one
    if (cb) cb(AD_State::AD_SHOW_FAIL);
    onFullClose();
}

void AdsMax::onFullHiddenEvent() {
    isFullLoaded = false;
    AdCallBack cb = std::exchange(cbFullShow, nullptr);
    if (cb) cb(AD_State::AD_CLOSE);
    onFullClose();
    FullTryLoad = 0;
}

void AdsMax::clearCurrFull() {
    isFullLoaded = false;
    timeLoadFull4Wait = 0;
}

// ---- rewarded ----

void AdsMax::loadGift(AdCallBack cb) {
    giftReloadWithApplovin = record(advhelper).tryloadApplovin;
    cbGiftLoad = std::move(cb);
    if (isGiftLoading) return;
    if (isGiftLoaded && !(sdk() && sdk()->isRewardedAdReady(giftId))) isGiftLoaded = false;
    if (isGiftLoaded) {
        const int level = advhelper ? advhelper->level4ApplovinGift() : 0;
        if (heldByOwnWait(timeLoadGift4Wait, level) || !getGiftLoaded())
            answer(cbGiftLoad, AD_State::AD_LOAD_OK_WAIT, true);
        else
            answer(cbGiftLoad, AD_State::AD_LOAD_OK, false);
        return;
    }
    GiftTryLoad = 0;
    tryloadGift();
}

void AdsMax::tryloadGift() {
    MaxSdk* max = sdk();
    if (max && isAdsInited && GiftTryLoad < toTryLoad && giftId.size() > 4) {
        isGiftLoading = true;
        isGiftLoaded = false;
        timeLoadGift = nowMs();
        isGiftFirstLoad = true;
        max->loadRewardedAd(giftId);
        return;
    }
    answer(cbGiftLoad, AD_State::AD_LOAD_FAIL, true);
}

void AdsMax::onGiftLoadedEvent(const MaxAdInfo& info) {
    nameGiftCurr = info.networkName;
    timeLoadGift4Wait = 0;
    isGiftLoading = false;
    const ObjectAdsCf& cf = record(advhelper);
    const int level = advhelper ? advhelper->level4ApplovinGift() : 0;
    const bool ownBelow = info.networkName == kMaxOwnDemand && belowApplovinLevel(level);
    if (ownBelow && cf.stateShowAppLlovin == 3 && giftReloadWithApplovin > 0) {
        --giftReloadWithApplovin;
        isGiftLoaded = false;
        cbGiftLoad = nullptr;
        tryloadGift();
        return;
    }
    isGiftLoaded = true;
    if (ownBelow && cf.stateShowAppLlovin == 1) {
        timeLoadGift4Wait = nowMs();
        answer(cbGiftLoad, AD_State::AD_LOAD_OK_WAIT, true);
    } else if (cf.loadOtherWhenLoadedApplovinButNotReady && sdk() && !sdk()->isRewardedAdReady(giftId)) {
        answer(cbGiftLoad, AD_State::AD_LOAD_OK_WAIT, true);
    } else {
        answer(cbGiftLoad, AD_State::AD_LOAD_OK, true);
    }
}

void AdsMax::onGiftLoadFailedEvent() {
    isGiftLoading = false;
    isGiftLoaded = false;
    engine::Ref<AdsMax> ref = this;
    AdsProcessCB::Enqueue(
        [ref] {
            if (AdsMax* m = ref.get()) {
                ++m->GiftTryLoad;
                m->tryloadGift();
            }
        },
        1);
}

bool AdsMax::getGiftLoaded() {
    MaxSdk* max = sdk();
    if (!isGiftLoaded || !max || !max->isRewardedAdReady(giftId)) return false;
    const int level = advhelper ? advhelper->level4ApplovinGift() : 0;
    if (heldByOwnWait(timeLoadGift4Wait, level)) return false;
    if (stateShowAppLlovin() == 2 && belowApplovinLevel(level)) return false;
    return true;
}

bool AdsMax::showGift(AdCallBack cb) {
    cbGiftShow = nullptr;
    if (!getGiftLoaded()) return false;
    GiftTryLoad = 0;
    isRewardCom = false;  // only this show's reward event counts
    giftShowing_ = true;
    cbGiftShow = std::move(cb);
    sdk()->showRewardedAd(giftId);
    return true;
}

void AdsMax::onGiftDisplayedEvent() { showState(cbGiftShow, AD_State::AD_SHOW); }

void AdsMax::onGiftRewardEvent() {
    if (giftShowing_) isRewardCom = true;
}

void AdsMax::onGiftDisplayFailedEvent() {
    isGiftLoaded = false;
    giftShowing_ = false;
    isRewardCom = false;
    AdCallBack cb = std::exchange(cbGiftShow, nullptr);
    if (cb) {
        cb(AD_State::AD_REWARD_FAIL);
        cb(AD_State::AD_SHOW_FAIL);
    }
    onGiftClose();
}

void AdsMax::onGiftHiddenEvent() {
    isGiftLoaded = false;
    giftShowing_ = false;
    const bool rewarded = std::exchange(isRewardCom, false);
    AdCallBack cb = std::exchange(cbGiftShow, nullptr);
    if (cb) {
        cb(rewarded ? AD_State::AD_REWARD_OK : AD_State::AD_REWARD_FAIL);
        cb(AD_State::AD_CLOSE);
    }
    onGiftClose();
    GiftTryLoad = 0;
}

void AdsMax::clearCurrGift() {
    isGiftLoaded = false;
    timeLoadGift4Wait = 0;
}

// ---- banner ----

static MaxBannerPosition maxPosition(int pos) {
    return pos == 0 ? MaxBannerPosition::TopCenter : MaxBannerPosition::BottomCenter;
}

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
    if (isBnCreate) max->destroyBanner(bannerId);
    bannerTypeCurr_ = type;
    bnCurrPos = bt.posBanner;
    max->createBanner(bannerId, maxPosition(bt.posBanner));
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
    if (bt.isBNShow)
        max->showBanner(bannerId);
    else
        max->hideBanner(bannerId);
}

bool AdsMax::showBanner(int type, int pos, int width, AdCallBack cb, float) {
    BannerType& bt = dicBanner[type];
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

bool AdsMax::showBanner(int, engine::Rect, AdCallBack cb) {
    answer(cb, AD_State::AD_LOAD_FAIL, true);
    return false;
}

void AdsMax::hideBanner(int type) {
    BannerType& bt = dicBanner[type];
    bt.isBNShow = false;
    bt.isBNHide = true;
    bt.isShowing = false;
    if (sdk() && isBnCreate) sdk()->hideBanner(bannerId);
}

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
    const int type = adsType;
    AdsProcessCB::Enqueue([type] { AdapterReports::bannerLoadFail(type); }, 1);
    if (sdk()) sdk()->hideBanner(bannerId);
}

void AdsMax::loadNative(AdCallBack cb) { answer(cb, AD_State::AD_LOAD_FAIL, true); }

bool AdsMax::showNative(engine::Rect, AdCallBack cb) {
    answer(cb, AD_State::AD_LOAD_FAIL, true);
    return false;
}

// ---- revenue ----

void AdsMax::onPaidEvent(const std::string& adUnitId, const MaxAdInfo& info) {
    AdapterReports::paidMax({adUnitId, info.adUnitIdentifier, info.networkName, info.adFormat, info.revenue,
                             sdk() ? sdk()->configuration().countryCode : "", info.networkPlacement});
}

}  // namespace mygame::sdk
