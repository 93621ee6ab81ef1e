#include "sdk/ads/ads_admob_my.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "sdk/ads/adapter_common.h"
#include "sdk/ads/adapter_reports.h"
#include "sdk/ads/ads_helper_internal.h"
#include "sdk/plugin/ads_admob_my_bridge.h"

namespace mygame::sdk {
namespace {

using detail::nowMs;
using detail::queueState;

// Subscribes `self` to the events of bridge B that the adapter uses (all but the impressions
// and the banner's open, close and click) and keeps how to undo each subscription.
template <class B>
void subscribeTo(AdsAdmobMy* self, std::vector<std::function<void()>>& undo) {
    engine::Ref<AdsAdmobMy> ref = self;
    auto on = [&](auto& event, auto handler) {
        auto token = event.subscribe([ref, handler](const auto&... args) {
            if (AdsAdmobMy* a = ref.get()) (a->*handler)(args...);
        });
        undo.push_back([&event, token] { event.unsubscribe(token); });
    };
    on(B::onBNLoaded, &AdsAdmobMy::onBNLoaded);
    on(B::onBNLoadFail, &AdsAdmobMy::onBNLoadFail);
    on(B::onBNPaid, &AdsAdmobMy::onBNPaid);
    on(B::onInterstitialLoaded, &AdsAdmobMy::onFullLoadedEvent);
    on(B::onInterstitialLoadFail, &AdsAdmobMy::onFullLoadFailEvent);
    on(B::onInterstitialFailedToShow, &AdsAdmobMy::onFullFailedToShowEvent);
    on(B::onInterstitialShowed, &AdsAdmobMy::onFullShowedEvent);
    on(B::onInterstitialDismissed, &AdsAdmobMy::onFullDismissedEvent);
    on(B::onInterstitialPaid, &AdsAdmobMy::onFullPaid);
    on(B::onRewardLoaded, &AdsAdmobMy::onGiftLoadedEvent);
    on(B::onRewardLoadFail, &AdsAdmobMy::onGiftLoadFailEvent);
    on(B::onRewardFailedToShow, &AdsAdmobMy::onGiftFailedToShowEvent);
    on(B::onRewardShowed, &AdsAdmobMy::onGiftShowedEvent);
    on(B::onRewardDismissed, &AdsAdmobMy::onGiftDismissedEvent);
    on(B::onRewardReward, &AdsAdmobMy::onGiftRewardEvent);
    on(B::onRewardPaid, &AdsAdmobMy::onGiftPaid);
}

// The ";"-separated ids of `text` that begin with "ca-app", then the adapter's own id.
std::vector<AdsECPM> floorList(const std::string& text, const std::string& ownId) {
    std::vector<AdsECPM> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        std::string id = text.substr(start, end - start);
        if (id.rfind("ca-app", 0) == 0) out.push_back({id, false});
        start = end + 1;
    }
    out.push_back({ownId, false});
    return out;
}

bool screenIsTablet() {
    if (!engine::World::exists()) return false;
    const engine::Input& input = engine::World::current().input();
    return AdsAdmobMy::isTablet(input.screenWidth(), input.screenHeight());
}

}  // namespace

AdsAdmobMy::AdsAdmobMy() { adsType = network::AdmobMy; }

AdsAdmobMy::~AdsAdmobMy() {
    for (auto& undo : unsubscribers_) undo();
}

void AdsAdmobMy::onDestroy() {
    for (auto& undo : unsubscribers_) undo();
    unsubscribers_.clear();
}

plugin::Android::AdsAdmobMyIF* AdsAdmobMy::module() const {
    auto* bridge = plugin::Android::AdsAdmobMyBridge::Instance.load();
    return bridge ? bridge->adsAdmobIF.get() : nullptr;
}

void AdsAdmobMy::subscribe() { subscribeTo<plugin::Android::AdsAdmobMyBridge>(this, unsubscribers_); }

plugin::Android::AdsAdmobMyIF* AdsAdmobMyLow::module() const {
    auto* bridge = plugin::Android::AdsAdmobMyLowBridge::Instance.load();
    return bridge ? bridge->adsAdmobIF.get() : nullptr;
}

void AdsAdmobMyLow::subscribe() { subscribeTo<plugin::Android::AdsAdmobMyLowBridge>(this, unsubscribers_); }

void AdsAdmobMy::ensureSubscribed() {
    if (unsubscribers_.empty()) subscribe();
}

bool AdsAdmobMy::isTablet(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    const float longer = float(std::max(width, height)), shorter = float(std::min(width, height));
    return longer / shorter < 1.65f;
}

void AdsAdmobMy::start() {
    initECPMFloorAdMobMy();
    ensureSubscribed();
}

void AdsAdmobMy::InitAds() {
    ensureSubscribed();
    if (auto* m = module())
        m->Initialize();
    else
        engine::log::warn("mysdk: " + getname() + " no native module");
    isEnable = true;
}

void AdsAdmobMy::initECPMFloorAdMobMy() {
    if (!usesFloors()) return;
    const ObjectAdsCf& cf = detail::recordInForce(advhelper);
    listFloorBN = floorList(cf.stepFloorECPMBanner, bannerId);
    listFloorFull = floorList(cf.stepFloorECPMFull, fullId);
    listFloorGift = floorList(cf.stepFloorECPMGift, giftId);
    idxFloorBN = idxFloorFull = idxFloorGift = 0;
}

void AdsAdmobMy::queue(const AdCallBack& cb, AD_State state) { queueState(cb, state); }

// ---- interstitial ----

std::string AdsAdmobMy::fullUnitFor(bool splash) const {
    if (splash && splashId.size() >= 10) return splashId;
    if (advhelper && advhelper->isChangeToStaticAds() && splashId.size() >= 6) return splashId;
    if (usesFloors() && idxFloorFull < int(listFloorFull.size())) return listFloorFull[idxFloorFull].adsid;
    return fullId;
}

void AdsAdmobMy::loadFull(bool splash, AdCallBack cb) {
    cbFullLoad = std::move(cb);
    if (isFullLoading) return;  // the result in flight answers it
    if (isFullLoaded) {
        // Nothing more is coming for a loaded ad: the request is answered now.
        queue(std::exchange(cbFullLoad, nullptr), AD_State::AD_LOAD_OK);
        return;
    }
    FullTryLoad = 0;
    idxFloorFull = 0;
    tryLoadFull(splash);
}

void AdsAdmobMy::tryLoadFull(bool splash) {
    fullSplashCurr_ = splash && splashId.size() >= 10;
    if (FullTryLoad >= toTryLoad) {
        queue(std::exchange(cbFullLoad, nullptr), AD_State::AD_LOAD_FAIL);
        return;
    }
    const std::string unit = fullUnitFor(splash);
    auto* m = module();
    if (unit.find("ca-app-pub") == std::string::npos || !m) {
        // Not a loadable unit: counted as a failed load, so the walk goes on.
        fullLoadFailed();
        return;
    }
    isFullLoading = true;
    isFullLoaded = false;
    timeLoadFull = nowMs();
    fullUnitCurr_ = unit;
    m->loadFull(unit);
}

void AdsAdmobMy::fullLoadFailed() {
    isFullLoading = false;
    isFullLoaded = false;
    const bool onFloors = usesFloors() && !fullSplashCurr_ && !(advhelper && advhelper->isChangeToStaticAds());
    if (onFloors && idxFloorFull + 1 < int(listFloorFull.size())) {
        ++idxFloorFull;
        tryLoadFull(false);
        return;
    }
    idxFloorFull = 0;
    engine::Ref<AdsAdmobMy> ref = this;
    AdsProcessCB::Enqueue(
        [ref] {
            if (AdsAdmobMy* a = ref.get()) {
                ++a->FullTryLoad;
                a->tryLoadFull(false);
            }
        },
        1);
}

void AdsAdmobMy::onFullLoadedEvent() {
    isFullLoading = false;
    isFullLoaded = true;
    if (usesFloors() && idxFloorFull < int(listFloorFull.size())) listFloorFull[idxFloorFull].isLoaded = true;
    if (AdCallBack cb = std::exchange(cbFullLoad, nullptr)) cb(AD_State::AD_LOAD_OK);
}

void AdsAdmobMy::onFullLoadFailEvent(const std::string& err) {
    engine::log::info("mysdk: " + getname() + " full load fail=" + err);
    if (!isFullLoading) return;  // no load of this adapter in flight
    fullLoadFailed();
}

bool AdsAdmobMy::showFull(bool, AdCallBack cb) {
    cbFullShow = nullptr;
    auto* m = module();
    if (!isFullLoaded || !m) return false;
    cbFullShow = std::move(cb);
    if (!m->showFull()) {
        cbFullShow = nullptr;
        isFullLoaded = false;
        return false;
    }
    return true;
}

void AdsAdmobMy::onFullShowedEvent() { queue(cbFullShow, AD_State::AD_SHOW); }

void AdsAdmobMy::onFullFailedToShowEvent(const std::string& err) {
    engine::log::info("mysdk: " + getname() + " full show fail=" + err);
    isFullLoaded = false;
    queue(std::exchange(cbFullShow, nullptr), AD_State::AD_SHOW_FAIL);
    onFullClose();
}

void AdsAdmobMy::onFullDismissedEvent() {
    isFullLoaded = false;
    AdCallBack cb = std::exchange(cbFullShow, nullptr);
    if (!cb) return;  // a repeated dismissal
    queue(cb, AD_State::AD_CLOSE);
    onFullClose();
}

void AdsAdmobMy::clearCurrFull() {
    if (auto* m = module()) m->clearCurrFull();
    isFullLoaded = false;
}

void AdsAdmobMy::onFullPaid(int precisionType, const std::string& currencyCode, int64_t valueMicros) {
    AdapterReports::paidAdmob({1, fullUnitCurr_, precisionType, currencyCode, valueMicros});
}

// ---- rewarded ----

std::string AdsAdmobMy::giftUnit() const {
    if (usesFloors() && idxFloorGift < int(listFloorGift.size())) return listFloorGift[idxFloorGift].adsid;
    return giftId;
}

void AdsAdmobMy::loadGift(AdCallBack cb) {
    cbGiftLoad = std::move(cb);
    if (isGiftLoading) return;
    if (isGiftLoaded) {
        queue(std::exchange(cbGiftLoad, nullptr), AD_State::AD_LOAD_OK);
        return;
    }
    GiftTryLoad = 0;
    idxFloorGift = 0;
    tryloadGift();
}

void AdsAdmobMy::tryloadGift() {
    if (GiftTryLoad >= toTryLoad) {
        queue(std::exchange(cbGiftLoad, nullptr), AD_State::AD_LOAD_FAIL);
        return;
    }
    auto* m = module();
    if (!m) {
        giftLoadFailed();
        return;
    }
    isGiftLoading = true;
    isGiftLoaded = false;
    timeLoadGift = nowMs();
    giftUnitCurr_ = giftUnit();
    m->loadGift(giftUnitCurr_);
}

void AdsAdmobMy::giftLoadFailed() {
    isGiftLoading = false;
    isGiftLoaded = false;
    if (usesFloors() && idxFloorGift + 1 < int(listFloorGift.size())) {
        ++idxFloorGift;
        tryloadGift();
        return;
    }
    idxFloorGift = 0;
    engine::Ref<AdsAdmobMy> ref = this;
    AdsProcessCB::Enqueue(
        [ref] {
            if (AdsAdmobMy* a = ref.get()) {
                ++a->GiftTryLoad;
                a->tryloadGift();
            }
        },
        1);
}

void AdsAdmobMy::onGiftLoadedEvent() {
    isGiftLoading = false;
    isGiftLoaded = true;
    if (usesFloors() && idxFloorGift < int(listFloorGift.size())) listFloorGift[idxFloorGift].isLoaded = true;
    if (AdCallBack cb = std::exchange(cbGiftLoad, nullptr)) cb(AD_State::AD_LOAD_OK);
}

void AdsAdmobMy::onGiftLoadFailEvent(const std::string& err) {
    engine::log::info("mysdk: " + getname() + " gift load fail=" + err);
    if (!isGiftLoading) return;
    giftLoadFailed();
}

bool AdsAdmobMy::showGift(AdCallBack cb) {
    cbGiftShow = nullptr;
    auto* m = module();
    if (!isGiftLoaded || !m) return false;
    isRewardCom = false;  // only this show's reward event counts
    giftShowing_ = true;
    cbGiftShow = std::move(cb);
    if (!m->showGift()) {
        cbGiftShow = nullptr;
        giftShowing_ = false;
        isGiftLoaded = false;
        return false;
    }
    return true;
}

void AdsAdmobMy::onGiftShowedEvent() { queue(cbGiftShow, AD_State::AD_SHOW); }

void AdsAdmobMy::onGiftRewardEvent() {
    if (giftShowing_) isRewardCom = true;
}

void AdsAdmobMy::onGiftFailedToShowEvent(const std::string& err) {
    engine::log::info("mysdk: " + getname() + " gift show fail=" + err);
    isGiftLoaded = false;
    giftShowing_ = false;
    isRewardCom = false;
    AdCallBack cb = std::exchange(cbGiftShow, nullptr);
    queue(cb, AD_State::AD_REWARD_FAIL);
    queue(cb, AD_State::AD_SHOW_FAIL);
    onGiftClose();
}

void AdsAdmobMy::onGiftDismissedEvent() {
    isGiftLoaded = false;
    giftShowing_ = false;
    const bool rewarded = std::exchange(isRewardCom, false);
    AdCallBack cb = std::exchange(cbGiftShow, nullptr);
    if (!cb) return;
    queue(cb, rewarded ? AD_State::AD_REWARD_OK : AD_State::AD_REWARD_FAIL);
    queue(cb, AD_State::AD_CLOSE);
    onGiftClose();
}

void AdsAdmobMy::clearCurrGift() {
    if (auto* m = module()) m->clearCurrGift();
    isGiftLoaded = false;
}

void AdsAdmobMy::onGiftPaid(int precisionType, const std::string& currencyCode, int64_t valueMicros) {
    AdapterReports::paidAdmob({2, giftUnitCurr_, precisionType, currencyCode, valueMicros});
}

// ---- banner ----

std::string AdsAdmobMy::bannerUnit() const {
    if (usesFloors() && idxFloorBN < int(listFloorBN.size())) return listFloorBN[idxFloorBN].adsid;
    return bannerId;
}

bool AdsAdmobMy::showBanner(int type, int pos, int width, AdCallBack cb, float dx) {
    BannerType& bt = dicBanner[type];
    bt.isBNShow = true;
    bt.isBNHide = false;
    bt.posBanner = pos;
    bnWidth = width;
    dxCenter = dx;
    bannerTypeCurr_ = type;
    auto* m = module();
    if (!m) {
        queue(cb, AD_State::AD_LOAD_FAIL);
        return false;
    }
    if (isProcessShowBN) {
        cbBanner = std::move(cb);
        m->setBannerPos(pos, dx);
        return false;
    }
    // A floor entry that loaded before is shown at once.
    const bool floors = usesFloors() && !listFloorBN.empty();
    auto loaded = floors ? std::find_if(listFloorBN.begin(), listFloorBN.end(), [](const AdsECPM& e) { return e.isLoaded; })
                         : listFloorBN.end();
    if (loaded != listFloorBN.end() || (!floors && bt.isBNHasLoaded)) {
        bannerUnitCurr_ = loaded != listFloorBN.end() ? loaded->adsid : bannerId;
        m->showBanner(bannerUnitCurr_, pos, AdapterReports::orientation(), screenIsTablet(), dx);
        bt.isShowing = true;
        queue(cb, AD_State::AD_SHOW);
        return true;
    }
    cbBanner = std::move(cb);
    isProcessShowBN = true;
    idxFloorBN = 0;
    tryLoadBanner(type);
    return false;
}

void AdsAdmobMy::loadBanner(int type, AdCallBack cb) {
    cbBanner = std::move(cb);
    if (isProcessShowBN) return;
    isProcessShowBN = true;
    idxFloorBN = 0;
    tryLoadBanner(type);
}

void AdsAdmobMy::tryLoadBanner(int type) {
    BannerType& bt = dicBanner[type];
    auto* m = module();
    if (!m) {
        bannerFailedForGood();
        return;
    }
    bannerTypeCurr_ = type;
    bt.isBNLoading = true;
    bannerUnitCurr_ = bannerUnit();
    timeLoadBN = nowMs();
    m->showBanner(bannerUnitCurr_, bt.posBanner, AdapterReports::orientation(), screenIsTablet(), dxCenter);
}

void AdsAdmobMy::onBNLoaded() {
    BannerType& bt = dicBanner[bannerTypeCurr_];
    isProcessShowBN = false;
    bt.isBNLoading = false;
    bt.isBNloaded = bt.isBNHasLoaded = true;
    if (usesFloors() && idxFloorBN < int(listFloorBN.size())) listFloorBN[idxFloorBN].isLoaded = true;
    AdapterReports::bannerLoadOk(adsType);
    if (AdCallBack cb = std::exchange(cbBanner, nullptr)) cb(AD_State::AD_LOAD_OK);
    bt.isShowing = bt.isBNShow;
    if (!bt.isBNShow)
        if (auto* m = module()) m->hideBanner();
}

void AdsAdmobMy::onBNLoadFail(const std::string& err) {
    engine::log::info("mysdk: " + getname() + " banner load fail=" + err);
    BannerType& bt = dicBanner[bannerTypeCurr_];
    bt.isBNLoading = false;
    const bool more = usesFloors() && idxFloorBN + 1 < int(listFloorBN.size());
    if (!bt.isBNShow || !more) {
        bannerFailedForGood();
        return;
    }
    ++idxFloorBN;
    tryLoadBanner(bannerTypeCurr_);
}

void AdsAdmobMy::bannerFailedForGood() {
    BannerType& bt = dicBanner[bannerTypeCurr_];
    isProcessShowBN = false;
    idxFloorBN = 0;
    bt.isBNLoading = bt.isBNloaded = bt.isShowing = false;
    if (AdCallBack cb = std::exchange(cbBanner, nullptr)) cb(AD_State::AD_LOAD_FAIL);
    AdapterReports::bannerLoadFail(adsType);
}

bool AdsAdmobMy::showBanner(int, engine::Rect, AdCallBack cb) {
    queue(cb, AD_State::AD_LOAD_FAIL);
    return false;
}

void AdsAdmobMy::hideBanner(int type) {
    BannerType& bt = dicBanner[type];
    bt.isBNShow = false;
    bt.isBNHide = true;
    bt.isShowing = false;
    if (auto* m = module()) m->hideBanner();
}

void AdsAdmobMy::destroyBanner(int type) {
    hideBanner(type);
    dicBanner[type].isBNloaded = false;
}

void AdsAdmobMy::onBNPaid(int precisionType, const std::string& currencyCode, int64_t valueMicros) {
    AdapterReports::paidAdmob({0, bannerUnitCurr_, precisionType, currencyCode, valueMicros});
}

void AdsAdmobMy::loadNative(AdCallBack cb) { queue(cb, AD_State::AD_LOAD_FAIL); }

bool AdsAdmobMy::showNative(engine::Rect, AdCallBack cb) {
    queue(cb, AD_State::AD_LOAD_FAIL);
    return false;
}

}  // namespace mygame::sdk
