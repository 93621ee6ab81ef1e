/*
 * Drives a native AdMob module through loading, showing and closing banners, interstitials and
 * rewarded ads. A request starts a unit on the module; the answer comes back as a bridge event,
 * which updates the adapter's fields and answers the kept callback. Interstitial and rewarded ads
 * run through one set of functions working on a Format, a bundle of references to the fields of
 * the format in hand. A failed unit moves the walk to the next floor entry where floors are in
 * use. Subscriptions must exist before any load, or its result is not heard.
 */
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
// and the banner's open, close and click) and keeps how to undo each subscription. A handler of
// a full-screen format is told which one its event is about.
template <class B>
void subscribeTo(AdsAdmobMy* self, std::vector<std::function<void()>>& undo) {
    // Each handler checks this Ref when its event fires, so an event for an adapter that is gone
    // is dropped.
    engine::Ref<AdsAdmobMy> ref = self;
    // The optional format is bound ahead of the event's own arguments: onInterstitialLoadFail
    // carrying err becomes onLoadFailEvent(Interstitial, err), while the banner events pass their
    // arguments unchanged.
    auto on = [&](auto& event, auto handler, auto... format) {
        auto token = event.subscribe([ref, handler, format...](const auto&... args) {
            if (AdsAdmobMy* a = ref.get()) (a->*handler)(format..., args...);
        });
        // The events are static members of B, so the reference outlives this call; the token is a
        // local and must be copied.
        undo.push_back([&event, token] { event.unsubscribe(token); });
    };
    constexpr FullScreen full = FullScreen::Interstitial, gift = FullScreen::Rewarded;
    on(B::onBNLoaded, &AdsAdmobMy::onBNLoaded);
    on(B::onBNLoadFail, &AdsAdmobMy::onBNLoadFail);
    on(B::onBNPaid, &AdsAdmobMy::onBNPaid);
    on(B::onInterstitialLoaded, &AdsAdmobMy::onLoadedEvent, full);
    on(B::onInterstitialLoadFail, &AdsAdmobMy::onLoadFailEvent, full);
    on(B::onInterstitialFailedToShow, &AdsAdmobMy::onFailedToShowEvent, full);
    on(B::onInterstitialShowed, &AdsAdmobMy::onShowedEvent, full);
    on(B::onInterstitialDismissed, &AdsAdmobMy::onDismissedEvent, full);
    on(B::onInterstitialPaid, &AdsAdmobMy::onPaid, full);
    on(B::onRewardLoaded, &AdsAdmobMy::onLoadedEvent, gift);
    on(B::onRewardLoadFail, &AdsAdmobMy::onLoadFailEvent, gift);
    on(B::onRewardFailedToShow, &AdsAdmobMy::onFailedToShowEvent, gift);
    on(B::onRewardShowed, &AdsAdmobMy::onShowedEvent, gift);
    on(B::onRewardDismissed, &AdsAdmobMy::onDismissedEvent, gift);
    on(B::onRewardReward, &AdsAdmobMy::onGiftRewardEvent);
    on(B::onRewardPaid, &AdsAdmobMy::onPaid, gift);
}

// The ";"-separated ids of `text` that begin with "ca-app", then the adapter's own id.
std::vector<AdsECPM> floorList(const std::string& text, const std::string& ownId) {
    std::vector<AdsECPM> out;
    size_t start = 0;
    // With <=, a start equal to the size still runs once, for an empty last piece that fails the
    // prefix test; start then passes the size and the loop ends. "ca-app-1;x;ca-app-2" gives
    // ca-app-1, ca-app-2 and the own id.
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        std::string id = text.substr(start, end - start);
        if (id.rfind("ca-app", 0) == 0) out.push_back({id, false});
        start = end + 1;
    }
    // Added without the prefix test, so the list has at least one entry even for an empty text.
    out.push_back({ownId, false});
    return out;
}

bool screenIsTablet() {
    if (!engine::World::exists()) return false;
    const engine::Input& input = engine::World::current().input();
    return AdsAdmobMy::isTablet(input.screenWidth(), input.screenHeight());
}

}  // namespace

// Must be set before awake(), which builds the storage keys of the unit ids from it.
AdsAdmobMy::AdsAdmobMy() { adsType = network::AdmobMy; }

AdsAdmobMy::~AdsAdmobMy() {
    // Covers an adapter destroyed without onDestroy(); after onDestroy() the list is empty and
    // nothing is undone twice.
    for (auto& undo : unsubscribers_) undo();
}

void AdsAdmobMy::onDestroy() {
    for (auto& undo : unsubscribers_) undo();
    unsubscribers_.clear();
}

// Looked up afresh on each call. Null means there is no bridge or the bridge holds no module, and
// callers have to test for it.
plugin::Android::AdsAdmobMyIF* AdsAdmobMy::module() const {
    auto* bridge = plugin::Android::AdsAdmobMyBridge::Instance.load();
    return bridge ? bridge->adsAdmobIF.get() : nullptr;
}

// Virtual, so it must not move into the constructor: there an AdsAdmobMyLow would still get this
// version and listen to the wrong bridge.
void AdsAdmobMy::subscribe() { subscribeTo<plugin::Android::AdsAdmobMyBridge>(this, unsubscribers_); }

plugin::Android::AdsAdmobMyIF* AdsAdmobMyLow::module() const {
    auto* bridge = plugin::Android::AdsAdmobMyLowBridge::Instance.load();
    return bridge ? bridge->adsAdmobIF.get() : nullptr;
}

void AdsAdmobMyLow::subscribe() { subscribeTo<plugin::Android::AdsAdmobMyLowBridge>(this, unsubscribers_); }

void AdsAdmobMy::ensureSubscribed() {
    // An empty list stands for "not subscribed". Both start() and InitAds() come through here, and
    // without the test each event would be handled twice.
    if (unsubscribers_.empty()) subscribe();
}

bool AdsAdmobMy::isTablet(int width, int height) {
    // Rules out a division by zero while the screen size is unknown. For real sizes, 2048x1536
    // gives 1.33 and is a tablet; 1920x1080 gives 1.78 and is not.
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
    // Set with or without a native module; without one, load requests end in AD_LOAD_FAIL.
    isEnable = true;
}

// Needs the unit ids that awake() fills in, since each list ends with one. A rebuild also drops
// the entries' loaded marks and restarts the walks.
void AdsAdmobMy::initECPMFloorAdMobMy() {
    if (!usesFloors()) return;
    const ObjectAdsCf& cf = detail::recordInForce(advhelper);
    listFloorBN = floorList(cf.stepFloorECPMBanner, bannerId);
    listFloorFull = floorList(cf.stepFloorECPMFull, fullId);
    listFloorGift = floorList(cf.stepFloorECPMGift, giftId);
    idxFloorBN = idxFloorFull = idxFloorGift = 0;
}

void AdsAdmobMy::queue(const AdCallBack& cb, AD_State state) { queueState(cb, state); }

// ---- interstitial and rewarded ----

// The fields of one format, its floor walk and the unit in flight.
struct AdsAdmobMy::Format : FullScreenFields {
    // References into the adapter: functions that take a const Format still change the adapter's
    // state through it, and a Format must not outlive the adapter.
    std::vector<AdsECPM>& floors;
    int& idxFloor;
    std::string& unitCurr;
    int& loadRequest;  // the request in hand, for its time-out
    const char* name;  // in log lines
};

AdsAdmobMy::Format AdsAdmobMy::format(FullScreen which) {
    if (which == FullScreen::Rewarded)
        return {fieldsOf(which), listFloorGift, idxFloorGift, giftUnitCurr_, giftLoadRequest_, "gift"};
    return {fieldsOf(which), listFloorFull, idxFloorFull, fullUnitCurr_, fullLoadRequest_, "full"};
}

// Only an interstitial has splash and static units.
std::string AdsAdmobMy::unitFor(const Format& f, bool splash) const {
    if (!f.rewarded()) {
        // The length limit has to match the one in tryLoad(), which records whether a splash unit
        // is in flight.
        if (splash && splashId.size() >= 10) return splashId;
        if (advhelper && advhelper->isChangeToStaticAds() && splashId.size() >= 6) return splashId;
    }
    // Past the end of the list, or without floors, the adapter's own id is used.
    if (usesFloors() && f.idxFloor < int(f.floors.size())) return f.floors[f.idxFloor].adsid;
    return f.rewarded() ? giftId : fullId;
}

void AdsAdmobMy::loadFull(bool splash, AdCallBack cb) { load(format(FullScreen::Interstitial), splash, std::move(cb)); }

void AdsAdmobMy::loadGift(AdCallBack cb) { load(format(FullScreen::Rewarded), false, std::move(cb)); }

bool AdsAdmobMy::moduleReady(const Format& f) const {
    auto* m = module();
    return m && (f.rewarded() ? m->isGiftReady() : m->isFullReady());
}

// Ignores its argument and never returns 2, since splash and normal interstitials share one loaded
// flag here.
int AdsAdmobMy::getFullLoaded(bool) { return isFullLoaded && moduleReady(format(FullScreen::Interstitial)) ? 1 : 0; }

bool AdsAdmobMy::getGiftLoaded() { return isGiftLoaded && moduleReady(format(FullScreen::Rewarded)); }

void AdsAdmobMy::load(const Format& f, bool splash, AdCallBack cb) {
    // Kept first because each way out below relies on it: the load in flight, the queued
    // AD_LOAD_OK or the new walk answers whatever waits in f.cbLoad.
    detail::keepLoadCallback(f.cbLoad, std::move(cb));
    if (f.isLoading) return;  // the result in flight answers it
    // An ad that expired, or whose dismissal never came, is gone from the module: load anew.
    if (f.isLoaded && !moduleReady(f)) f.isLoaded = false;
    if (f.isLoaded) {
        // Nothing more is coming for a loaded ad: the request is answered now.
        queue(std::exchange(f.cbLoad, nullptr), AD_State::AD_LOAD_OK);
        return;
    }
    f.tryLoad = 0;
    f.idxFloor = 0;
    // Makes older time-outs stale. If request 4 is answered and request 5 starts, the timer of 4
    // finds 5 in the field and does nothing.
    const int request = ++f.loadRequest;
    engine::Ref<AdsAdmobMy> ref = this;
    const FullScreen which = f.format;
    AdsProcessCB::Enqueue(
        [ref, which, request] {
            if (AdsAdmobMy* a = ref.get()) a->onLoadTimedOut(which, request);
        },
        detail::kLoadTimeoutSeconds);
    tryLoad(f, splash);
}

// The request's floor walk has not answered in time: it counts as failed. A late answer still
// loads the ad for the next request.
void AdsAdmobMy::onLoadTimedOut(FullScreen which, int request) {
    const Format f = format(which);
    // In the pause before a retry isLoading is false while the callback still waits, so either one
    // counts as an unanswered request.
    if (request != f.loadRequest || f.isLoaded || !(f.isLoading || f.cbLoad)) return;
    engine::log::info("mysdk: " + getname() + " " + f.name + " load timed out");
    // Lets the next request start its own walk. Until then a late failure event is ignored too,
    // because onLoadFailEvent() tests this flag.
    f.isLoading = false;
    f.idxFloor = 0;
    queue(std::exchange(f.cbLoad, nullptr), AD_State::AD_LOAD_FAIL);
}

void AdsAdmobMy::tryLoadFull(bool splash) { tryLoad(format(FullScreen::Interstitial), splash); }

void AdsAdmobMy::tryloadGift() { tryLoad(format(FullScreen::Rewarded), false); }

void AdsAdmobMy::tryLoad(const Format& f, bool splash) {
    // Remembered because loadFailed() is not told whether the failed load was a splash one.
    if (!f.rewarded()) fullSplashCurr_ = splash && splashId.size() >= 10;
    // load() starts the count at 0 and each delayed retry adds 1. With toTryLoad at 1, the first
    // pass runs, the retry arrives with 1 and ends here, so the caller hears the failure about a
    // second after the last unit failed. With 2, the units are walked once more.
    if (f.tryLoad >= toTryLoad) {
        queue(std::exchange(f.cbLoad, nullptr), AD_State::AD_LOAD_FAIL);
        return;
    }
    const std::string unit = unitFor(f, splash);
    auto* m = module();
    // Not a loadable unit: counted as a failed load, so the walk goes on. Only interstitial
    // units are checked.
    if (!m || (!f.rewarded() && unit.find("ca-app-pub") == std::string::npos)) {
        // May call straight back into tryLoad() for the next floor. The recursion is bounded by
        // the length of the list, after which the delayed retry breaks the chain.
        loadFailed(f);
        return;
    }
    // Set before the module is called, so that a failure event for this load is not taken for a
    // stray one.
    f.isLoading = true;
    f.isLoaded = false;
    f.timeLoad = nowMs();
    // Kept for onPaid(), whose event carries no unit id.
    f.unitCurr = unit;
    if (f.rewarded())
        m->loadGift(unit);
    else
        m->loadFull(unit);
}

void AdsAdmobMy::loadFailed(const Format& f) {
    f.isLoading = false;
    f.isLoaded = false;
    // A splash or static interstitial has no floors to walk.
    const bool offFloors = !f.rewarded() && (fullSplashCurr_ || (advhelper && advhelper->isChangeToStaticAds()));
    // With three entries, a failure at index 0 or 1 tries the next one at once; at index 2 the
    // test is 3 < 3, so the walk returns to the top and waits for the retry.
    if (usesFloors() && !offFloors && f.idxFloor + 1 < int(f.floors.size())) {
        ++f.idxFloor;
        tryLoad(f, false);
        return;
    }
    f.idxFloor = 0;
    engine::Ref<AdsAdmobMy> ref = this;
    // The task takes the format's tag and builds a new Format when it runs; the references in f
    // could dangle by then.
    const FullScreen which = f.format;
    AdsProcessCB::Enqueue(
        [ref, which] {
            if (AdsAdmobMy* a = ref.get()) {
                const Format retry = a->format(which);
                ++retry.tryLoad;
                // A retry is never a splash load: a second pass after a failed splash unit uses
                // the units of an ordinary interstitial.
                a->tryLoad(retry, false);
            }
        },
        1);
}

void AdsAdmobMy::onLoadedEvent(FullScreen which) {
    const Format f = format(which);
    f.isLoading = false;
    f.isLoaded = true;
    if (usesFloors() && f.idxFloor < int(f.floors.size())) f.floors[f.idxFloor].isLoaded = true;
    // The slot is emptied before the call, so a callback that asks for another load can leave its
    // own callback there.
    if (AdCallBack cb = std::exchange(f.cbLoad, nullptr)) cb(AD_State::AD_LOAD_OK);
}

void AdsAdmobMy::onLoadFailEvent(FullScreen which, const std::string& err) {
    const Format f = format(which);
    engine::log::info("mysdk: " + getname() + " " + f.name + " load fail=" + err);
    if (!f.isLoading) return;  // no load of this adapter in flight
    loadFailed(f);
}

bool AdsAdmobMy::showFull(bool, AdCallBack cb) { return show(format(FullScreen::Interstitial), std::move(cb)); }

bool AdsAdmobMy::showGift(AdCallBack cb) { return show(format(FullScreen::Rewarded), std::move(cb)); }

// Returns true once the module accepts the show. On false the callback is dropped uncalled, so the
// return value is the caller's only sign.
bool AdsAdmobMy::show(const Format& f, AdCallBack cb) {
    f.cbShow = nullptr;
    auto* m = module();
    if (!f.isLoaded || !m) return false;
    if (f.rewarded()) {
        isRewardCom = false;  // only this show's reward event counts
        giftShowing_ = true;
    }
    // Stored before the module is asked, so the show's events find it.
    f.cbShow = std::move(cb);
    if (!(f.rewarded() ? m->showGift() : m->showFull())) {
        f.cbShow = nullptr;
        if (f.rewarded()) giftShowing_ = false;
        // A refused ad counts as used up, and the next request loads a new one.
        f.isLoaded = false;
        return false;
    }
    return true;
}

// The callback is copied into the queue and stays in place, because the end of the show needs it
// again.
void AdsAdmobMy::onShowedEvent(FullScreen which) { queue(format(which).cbShow, AD_State::AD_SHOW); }

void AdsAdmobMy::onGiftRewardEvent() {
    // Only noted here; the caller hears of the reward when the ad closes. A reward event outside a
    // show is ignored.
    if (giftShowing_) isRewardCom = true;
}

void AdsAdmobMy::onFailedToShowEvent(FullScreen which, const std::string& err) {
    const Format f = format(which);
    engine::log::info("mysdk: " + getname() + " " + f.name + " show fail=" + err);
    showEnded(f, AD_State::AD_SHOW_FAIL);
}

void AdsAdmobMy::onDismissedEvent(FullScreen which) { showEnded(format(which), AD_State::AD_CLOSE); }

// Common end of a show. A rewarded ad sends two states: reward then dismissal gives AD_REWARD_OK
// and AD_CLOSE, dismissal alone gives AD_REWARD_FAIL and AD_CLOSE, and a failed show gives
// AD_REWARD_FAIL and AD_SHOW_FAIL. An interstitial sends only the last of the pair.
void AdsAdmobMy::showEnded(const Format& f, AD_State end) {
    f.isLoaded = false;
    bool earned = false;
    if (f.rewarded()) {
        giftShowing_ = false;
        // The exchange comes first in the expression, so the flag is cleared for a failed show as
        // well.
        earned = std::exchange(isRewardCom, false) && end == AD_State::AD_CLOSE;
    }
    AdCallBack cb = std::exchange(f.cbShow, nullptr);
    // Stops before the reload below, which would otherwise be scheduled again.
    if (!cb && end == AD_State::AD_CLOSE) return;  // a repeated dismissal
    if (f.rewarded()) queue(cb, earned ? AD_State::AD_REWARD_OK : AD_State::AD_REWARD_FAIL);
    queue(cb, end);
    if (f.rewarded())
        onGiftClose();
    else
        onFullClose();
}

void AdsAdmobMy::clearCurrFull() { clearCurr(format(FullScreen::Interstitial)); }

void AdsAdmobMy::clearCurrGift() { clearCurr(format(FullScreen::Rewarded)); }

void AdsAdmobMy::clearCurr(const Format& f) {
    if (auto* m = module()) {
        if (f.rewarded())
            m->clearCurrGift();
        else
            m->clearCurrFull();
    }
    f.isLoaded = false;
}

void AdsAdmobMy::onPaid(FullScreen which, int precisionType, const std::string& currencyCode, int64_t valueMicros) {
    const int adFormat = which == FullScreen::Rewarded ? 2 : 1;
    AdapterReports::paidAdmob({adFormat, format(which).unitCurr, precisionType, currencyCode, valueMicros});
}

// ---- banner ----

std::string AdsAdmobMy::bannerUnit() const {
    if (usesFloors() && idxFloorBN < int(listFloorBN.size())) return listFloorBN[idxFloorBN].adsid;
    return bannerId;
}

// True only when a banner that loaded before is shown at once. False covers both a failure and a
// load still under way, whose result comes through the callback.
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
        // The load in flight answers the newest callback only; the module is just told the new
        // position.
        cbBanner = std::move(cb);
        m->setBannerPos(pos, dx);
        return false;
    }
    // A floor entry that loaded before is shown at once.
    const bool floors = usesFloors() && !listFloorBN.empty();
    // Takes the first loaded entry, the one nearest the top of the list. Without floors the type's
    // isBNHasLoaded decides, which hiding and destroying leave set.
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
    // Bars a second walk until onBNLoaded() or bannerFailedForGood() clears it.
    isProcessShowBN = true;
    idxFloorBN = 0;
    tryLoadBanner(type);
    return false;
}

// Leaves isBNShow alone. While the banner is not wanted visible, onBNLoaded() hides it on arrival
// and the first failed unit ends the walk.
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
    // The banner events name no type, so their handlers rely on this one.
    bannerTypeCurr_ = type;
    bt.isBNLoading = true;
    bannerUnitCurr_ = bannerUnit();
    timeLoadBN = nowMs();
    // Loading goes through the module's show call, which is why an unwanted banner has to be
    // hidden once it arrives.
    m->showBanner(bannerUnitCurr_, bt.posBanner, AdapterReports::orientation(), screenIsTablet(), dxCenter);
}

void AdsAdmobMy::onBNLoaded() {
    // Stays valid even if the callback below adds a banner type, as std::map does not move its
    // elements.
    BannerType& bt = dicBanner[bannerTypeCurr_];
    isProcessShowBN = false;
    bt.isBNLoading = false;
    bt.isBNloaded = bt.isBNHasLoaded = true;
    if (usesFloors() && idxFloorBN < int(listFloorBN.size())) listFloorBN[idxFloorBN].isLoaded = true;
    AdapterReports::bannerLoadOk(adsType);
    if (AdCallBack cb = std::exchange(cbBanner, nullptr)) cb(AD_State::AD_LOAD_OK);
    // Read after the callback, which may itself have hidden the banner.
    bt.isShowing = bt.isBNShow;
    if (!bt.isBNShow)
        if (auto* m = module()) m->hideBanner();
}

void AdsAdmobMy::onBNLoadFail(const std::string& err) {
    engine::log::info("mysdk: " + getname() + " banner load fail=" + err);
    BannerType& bt = dicBanner[bannerTypeCurr_];
    bt.isBNLoading = false;
    const bool more = usesFloors() && idxFloorBN + 1 < int(listFloorBN.size());
    // A banner hidden during its load does not go on to lower floors.
    if (!bt.isBNShow || !more) {
        bannerFailedForGood();
        return;
    }
    ++idxFloorBN;
    tryLoadBanner(bannerTypeCurr_);
}

void AdsAdmobMy::bannerFailedForGood() {
    BannerType& bt = dicBanner[bannerTypeCurr_];
    // Reset before the callback runs, so a callback that asks for the banner again can start a new
    // walk.
    isProcessShowBN = false;
    idxFloorBN = 0;
    bt.isBNLoading = bt.isBNloaded = bt.isShowing = false;
    if (AdCallBack cb = std::exchange(cbBanner, nullptr)) cb(AD_State::AD_LOAD_FAIL);
    AdapterReports::bannerLoadFail(adsType);
}

bool AdsAdmobMy::showBanner(int, engine::Rect, AdCallBack cb) {
    // Banners placed by rectangle are not supported; the queued failure keeps the caller from
    // waiting.
    queue(cb, AD_State::AD_LOAD_FAIL);
    return false;
}

// Does not cancel a load in flight: onBNLoaded() sees isBNShow false and hides the banner then.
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

// Native ads are answered with a failure, like banners placed by rectangle.
void AdsAdmobMy::loadNative(AdCallBack cb) { queue(cb, AD_State::AD_LOAD_FAIL); }

bool AdsAdmobMy::showNative(engine::Rect, AdCallBack cb) {
    queue(cb, AD_State::AD_LOAD_FAIL);
    return false;
}

}  // namespace mygame::sdk
