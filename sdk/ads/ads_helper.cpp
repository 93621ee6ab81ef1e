// Creation, start, adapter registration, list building, region selection and special conditions.
#include "sdk/ads/ads_helper.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "sdk/ads/adapter_reports.h"
#include "sdk/ads/ads_admob_my.h"
#include "sdk/ads/ads_helper_internal.h"
#include "sdk/ads/first_open_link.h"
#include "sdk/ads/my_ads_open.h"
#include "sdk/plugin/game_helper.h"
#include "sdk/plugin/game_util.h"
#include "sdk/services/fir_helper.h"
#include "sdk/services/sdk_manager.h"

namespace mygame::sdk {

AdsHelper* AdsHelper::Instance = nullptr;
int AdsHelper::countTotalShowAds = 0;

using detail::nowMs;
using detail::store;

// Runs its body for the first instance; a later one returns before it can replace the hooks. The
// record must be in place before the allowances at the end are read from it.
void AdsHelper::awake() {
    if (Instance) return;
    Instance = this;
    // The hooks look up Instance when they fire instead of capturing this. Several of them stay
    // installed after onDestroy, and the null check is what turns them into no-ops then.
    plugin::Android::GameHelper::regionChanged = [] {
        if (Instance) Instance->configWithRegion();
    };
    FIRhelper::adsRemoteConfig = [](const RemoteValues& values) {
        if (!Instance) return;
        Instance->applyRemoteConfig(values);
    };
    FIRhelper::openAdsRemoteConfig = [](const RemoteValues& values) {
        if (Instance) parserOpenAds(values("cf_my_open_ads_android"));
    };
    linkFirstOpenAds(*this);
    AdapterReports::onBannerLoadOk = [](int adsType) {
        if (Instance) Instance->onBannerLoadOk(adsType);
    };
    AdapterReports::onBannerLoadFail = [](int adsType) {
        if (Instance) Instance->onBannerLoadFail(adsType);
    };
    AdapterReports::onGetBanner = [](int adsType, const engine::Rect& r) {
        if (Instance) Instance->onGetBanner(adsType, r);
    };
    AdapterReports::bannerOrientation = [] { return Instance ? int(Instance->bnOrien()) : 0; };
    installAppOpenHooks();
    isShowMyopenAd = false;
    FIRhelper::adsRegionBlocked = [](bool blocked) {
        if (!Instance) return;
        Instance->regionBlocked_ = blocked;
        // Blocking takes the banner down at once. Lifting the block just clears the flag, and no
        // banner is brought back here.
        if (blocked) Instance->hideBanner(0);
    };
    // The two paid-event hooks forward to FIRhelper without touching Instance, so they need no
    // null check and keep working after this component is gone.
    AdapterReports::logEventAdsPaidMax = [](const MaxPaid& p) {
        FIRhelper::logEventAdsPaidMax(p.adUnitId, p.adUnitIdentifier, p.adSource, p.adformat, p.revenue, p.countrycode,
                                      p.netplacement);
    };
    AdapterReports::logEventAdsPaidAdmob = [](const AdmobPaid& p) {
        FIRhelper::logEventAdsPaidAdmob(p.typeAds, p.adunitId, p.precisionType, p.currencyCode, p.valueMicros);
    };
    registerAdapters();
    cfStatusRemoveAdsInterval = 1;
    countTotalShowAds = store().getInt("mem_count_to_show", 0);
    // The table's "default" entry and currConfig share this one object, so a change made through
    // currConfig is seen in the table as well. From here on currConfig is not null, which the rest
    // of the class relies on.
    auto record = std::make_shared<ObjectAdsCf>("default");
    record->loadFromPlayerPrefs();
    adsConfigAllRegion.clear();
    adsConfigAllRegion.add(record);
    currConfig = record;
    setAdsShowing(false);
    isChangeToStaticAds_ = false;
    isShowFulled_ = false;
    isInitSuc_ = false;
    int64_t now = nowMs();
    // The store holds seconds in an int, while the class works in milliseconds. The cast comes
    // before the multiplication because 1,700,000,000 s becomes 1,700,000,000,000 ms, which does
    // not fit 32 bits.
    int64_t stored = static_cast<int64_t>(store().getInt("mem_topen_game", 0)) * 1000;
    // A stored time that is not in the past, as after the device clock was set back, would give a
    // negative age, so it is replaced by the current time just like a missing one.
    if (!store().hasKey("mem_topen_game") || stored >= now) {
        timeOpenGame_ = now;
        store().setInt("mem_topen_game", static_cast<int>(now / 1000));
    } else {
        timeOpenGame_ = stored;
    }
    // Provisional values: start() replaces them with the stored counters through
    // readDailyAllowances().
    countFullShowOfDay_ = currConfig->fullTotalOfday;
    countGiftShowOfDay_ = currConfig->giftTotalOfday;
    if (isRemoveAds(0)) plugin::Android::GameUtil::current().setRemoveAds4OpenAds(1);
}

void AdsHelper::onDestroy() {
    // An instance that lost the race in awake() installed no hooks, so it must not remove those of
    // the one in force.
    if (Instance != this) return;
    Instance = nullptr;
    unlinkFirstOpenAds();
    AdapterReports::onBannerLoadOk = nullptr;
    AdapterReports::onBannerLoadFail = nullptr;
    AdapterReports::onGetBanner = nullptr;
    AdapterReports::bannerOrientation = nullptr;
    removeAppOpenHooks();
}

void AdsHelper::registerAdapters() {
    listAds_.clear();
    // The slot decides whether the network is registered, the adapter is what gets registered. For
    // the two AdMob entries these are different objects and both must be set; the other networks
    // pass the same pointer twice. A helper already assigned to an adapter is kept.
    auto add = [this](int number, AdsBase* slot, AdsBase* adapter) {
        if (!slot || !adapter) return;
        if (!adapter->advhelper) adapter->advhelper = this;
        listAds_.emplace_back(number, adapter);
    };
    add(network::AdmobMy, adsAdmob, adsAdmobMy);
    add(network::AdmobMyLower, adsAdmobLower, adsAdmobMyLower);
    add(network::Facebook, adsFb, adsFb);
    add(network::Unity, adsUnity, adsUnity);
    add(network::IronSource, adsIron, adsIron);
    add(network::ApplovinMax, adsApplovinMax, adsApplovinMax);
    add(network::ApplovinMaxLow, adsApplovinMaxLow, adsApplovinMaxLow);
    add(network::MoPub, adsMopb, adsMopb);
}

// Returns the first registered match, or null for a network whose slots are empty in the scene, so
// callers must check the result.
AdsBase* AdsHelper::adapter(int networkNumber) const {
    for (const auto& [number, a] : listAds_)
        if (number == networkNumber) return a;
    return nullptr;
}

// The order matters: the special condition may rewrite the record's step lists, the show lists are
// built from those, and the adapters are initialised after that.
void AdsHelper::start() {
    if (Instance != this) return;
    idxFullShowCircle_ = idxGiftShowCircle_ = idxFull2ShowCircle_ = 0;
    idxFullLoad_ = idxGiftLoad_ = idxFull2Load_ = 0;
    stepFullLoad_ = stepGiftLoad_ = 0;
    idxBNShowCircle_ = idxBNLoad_ = stepBNLoad_ = 0;
    typeBn_ = -1;
    readDailyAllowances();
    checkSpecialCon(true);
    initAllLists();
    wrapperInitAds();
    if (store().getInt("ads_remove_inval", 0) > 0) fetchTimeForRemoval(3);
    // The helper is passed as a parameter, not captured: parameters are copied into the
    // coroutine's frame, while captures would die with the temporary lambda at the first wait.
    // After seven seconds the networks are taken as ready, whatever they have reported.
    startCoroutine([](AdsHelper* self) -> engine::Co {
        co_await engine::wait(7.f);
        self->onAdsInitSuc();
    }(this));
}

// The counters hold what is left for today. With a total of 40 and 12 stored, 12 is used; on a new
// day both go back to 40 and are stored, so a restart later that day continues from there. Without
// a stored value the total applies.
void AdsHelper::readDailyAllowances() {
    countFullShowOfDay_ = store().getInt("mem_ads_count_showFull", currConfig->fullTotalOfday);
    countGiftShowOfDay_ = store().getInt("mem_ads_count_showGift", currConfig->giftTotalOfday);
    if (SDKManager::Instance && SDKManager::Instance->flagNewDay) {
        countFullShowOfDay_ = currConfig->fullTotalOfday;
        countGiftShowOfDay_ = currConfig->giftTotalOfday;
        store().setInt("mem_ads_count_showFull", countFullShowOfDay_);
        store().setInt("mem_ads_count_showGift", countGiftShowOfDay_);
        engine::log::info("mysdk: ads helper reset TotalShowGift");
    }
}

// Today's allowances were counted from the record in force when the day began: on an install's
// first day that is the stored defaults, as remote configuration arrives after the start. A
// record with smaller daily totals lowers them at once, so that its caps hold from today.
void AdsHelper::lowerAllowancesToTotals() {
    // Works in one direction: with 30 left and a new total of 20 the counter drops to 20, but with
    // 5 left it stays at 5, so a change of region gives no shows back.
    if (countFullShowOfDay_ > currConfig->fullTotalOfday) {
        countFullShowOfDay_ = currConfig->fullTotalOfday;
        store().setInt("mem_ads_count_showFull", countFullShowOfDay_);
    }
    if (countGiftShowOfDay_ > currConfig->giftTotalOfday) {
        countGiftShowOfDay_ = currConfig->giftTotalOfday;
        store().setInt("mem_ads_count_showGift", countGiftShowOfDay_);
    }
}

void AdsHelper::wrapperInitAds() { initAds(); }

void AdsHelper::initAds() {
    // Adapters are initialised once per helper; a repeated call ends here and leaves the lists and
    // pending loads alone.
    if (isinitCall_) {
        engine::log::info("mysdk: adshelper re call init ads");
        return;
    }
    isinitCall_ = true;
    engine::log::info("mysdk: adshelper init ads");
    for (const auto& [number, a] : listAds_) a->InitAds();
    // Adapters enable themselves as they initialise: the lists built at start may lack some.
    initAllLists();
    if (isShowOpenAds(true) > 0)
        if (auto* device = plugin::Android::GameHelper::Instance) device->loadAppOpenAdFull4First();
    startCoroutine([](AdsHelper* self) -> engine::Co {
        co_await engine::wait(1.1f);
        self->loadOpenAd();
        if (self->isFullLoadStart) self->loadFull4ThisTurn(false, 99, false, nullptr);
        if (self->isGiftLoadStart) self->loadGift4ThisTurn(99, nullptr);
    }(this));
}

void AdsHelper::onAdsInitSuc() {
    // Both flags are needed: a banner that was requested and then hidden before this moment must
    // stay hidden.
    isInitSuc_ = true;
    // A banner asked for before the networks were ready is shown now, as it was asked for.
    if (isWaitShowBanner_ && isShowBanner_) replayBanner();
}

// Tells the list builders whether to filter by isEnable. While no adapter is enabled yet, they
// take the configured ones unfiltered, as filtering would leave every list empty.
bool AdsHelper::anyAdapterEnabled() const {
    return std::any_of(listAds_.begin(), listAds_.end(), [](const auto& e) { return e.second->isEnable; });
}

// Keeps the configured order and repeats, so a network listed twice gets two places in the
// rotation. Numbers without a registered adapter are dropped. The output is cleared first, which
// makes rebuilding repeatable.
void AdsHelper::fillList(const std::vector<int>& numbers, std::vector<AdsBase*>& out, bool onlyEnabled) const {
    out.clear();
    for (int n : numbers)
        if (AdsBase* a = adapter(n); a && (!onlyEnabled || a->isEnable)) out.push_back(a);
}

// Builds the log form: a circle of types 1 and 3 with a re list of 0 reads "1,3,_0".
std::string AdsHelper::listText(const std::vector<AdsBase*>& circle, const std::vector<AdsBase*>& re) {
    std::string text;
    for (AdsBase* a : circle) {
        text += std::to_string(a->adsType);
        text += ',';
    }
    for (AdsBase* a : re) {
        text += '_';
        text += std::to_string(a->adsType);
    }
    return text;
}

namespace {

// Fallback for a circle that came out empty, in registration order. It adds nothing when no
// adapter is enabled, so the circle can still be empty afterwards.
void addEveryEnabled(const std::vector<std::pair<int, AdsBase*>>& listAds_, std::vector<AdsBase*>& out) {
    for (const auto& [number, a] : listAds_)
        if (a->isEnable) out.push_back(a);
}

bool holds(const std::vector<AdsBase*>& list, const AdsBase* a) {
    return std::find(list.begin(), list.end(), a) != list.end();
}

}  // namespace

void AdsHelper::initListFull() {
    const ObjectAdsCf& cfg = *currConfig;
    bool onlyEnabled = anyAdapterEnabled();
    fillList(cfg.fullStepShowCircle, listStepShowFullCircle_, onlyEnabled);
    AdsBase* staticHead = nullptr;
    AdsBase* admob = adapter(network::AdmobMy);
    // In static mode the circle becomes AdmobMy alone, and the first other usable network of the
    // configured circle is remembered for the re list. With Unity, AdmobMy and IronSource
    // configured and enabled, the circle is AdmobMy and Unity becomes staticHead.
    if (isChangeToStaticAds_ && admob && admob->isEnable) {
        for (int n : cfg.fullStepShowCircle)
            if (AdsBase* a = adapter(n); n != network::AdmobMy && a && (!onlyEnabled || a->isEnable)) {
                staticHead = a;
                break;
            }
        listStepShowFullCircle_ = {admob};
        engine::log::info("mysdk: ads helper add static Ads");
    }
    if (listStepShowFullCircle_.empty()) addEveryEnabled(listAds_, listStepShowFullCircle_);
    fillList(cfg.fullStepShowRe, listStepShowFullRe_, onlyEnabled);
    // Must follow fillList, which clears the list it fills.
    if (staticHead) listStepShowFullRe_.insert(listStepShowFullRe_.begin(), staticHead);
    // The lower AdMob adapter joins at the end when the record asks for it, it is not listed yet
    // and its unit id has the AdMob form. Its isEnable is not consulted here.
    AdsBase* lower = adapter(network::AdmobMyLower);
    if (cfg.fullLoadAdsMobStatic == 1 && lower && !holds(listStepShowFullRe_, lower) &&
        lower->android_full_id.find("ca-app-pub") != std::string::npos)
        listStepShowFullRe_.push_back(lower);
    // A rebuild keeps the place in the rotation unless the list has become too short: index 3 with
    // two entries left goes to 0, and so does any index with an empty list.
    if (idxFullShowCircle_ >= static_cast<int>(listStepShowFullCircle_.size())) idxFullShowCircle_ = 0;
    engine::log::info("mysdk: adshelper listfull=" + listText(listStepShowFullCircle_, listStepShowFullRe_));
}

void AdsHelper::initListGift() {
    const ObjectAdsCf& cfg = *currConfig;
    bool onlyEnabled = anyAdapterEnabled();
    fillList(cfg.giftStepShowCircle, listStepShowGiftCircle_, onlyEnabled);
    // Unlike the interstitial circle, this one is unaffected by static mode; an empty result falls
    // back to the enabled adapters in the same way.
    if (listStepShowGiftCircle_.empty()) addEveryEnabled(listAds_, listStepShowGiftCircle_);
    fillList(cfg.giftStepShowRe, listStepShowGiftRe_, onlyEnabled);
    if (idxGiftShowCircle_ >= static_cast<int>(listStepShowGiftCircle_.size())) idxGiftShowCircle_ = 0;
    engine::log::info("mysdk: adshelper listgift=" + listText(listStepShowGiftCircle_, listStepShowGiftRe_));
}

void AdsHelper::initListFull2() {
    fillList(currConfig->full2StepShowCircle, listStepShowFull2Circle_, anyAdapterEnabled());
    AdsBase* lower = adapter(network::AdmobMyLower);
    // There is no fallback here: an empty circle stays empty, and the lower adapter is added just
    // to a circle that already has entries.
    if (!listStepShowFull2Circle_.empty() && lower && !holds(listStepShowFull2Circle_, lower))
        listStepShowFull2Circle_.push_back(lower);
    if (idxFull2ShowCircle_ >= static_cast<int>(listStepShowFull2Circle_.size())) idxFull2ShowCircle_ = 0;
    engine::log::info("mysdk: adshelper init ListFull2=" + listText(listStepShowFull2Circle_, {}));
}

void AdsHelper::initListBanner() {
    const ObjectAdsCf& cfg = *currConfig;
    bool onlyEnabled = anyAdapterEnabled();
    fillList(cfg.bnStepShowCircle, listStepShowBNCircle_, onlyEnabled);
    if (listStepShowBNCircle_.empty()) addEveryEnabled(listAds_, listStepShowBNCircle_);
    fillList(cfg.bnStepShowRe, listStepShowBNRe_, onlyEnabled);
    if (idxBNShowCircle_ >= static_cast<int>(listStepShowBNCircle_.size())) idxBNShowCircle_ = 0;
    engine::log::info("mysdk: adshelper listbn=" + listText(listStepShowBNCircle_, listStepShowBNRe_));
    initMyBanner();
}

void AdsHelper::initListNative() {
    fillList(currConfig->nativeStepShow, listStepShowNative_, anyAdapterEnabled());
    listStepShowNative_.clear();
    if (AdsBase* admob = adapter(network::AdmobMy)) listStepShowNative_.push_back(admob);
}

// Call this after anything the lists are derived from has changed: the record in force, its step
// lists, an adapter's isEnable or static mode. The lists hold plain pointers copied at build time
// and do not follow such changes by themselves.
void AdsHelper::initAllLists() {
    initListBanner();
    initListNative();
    initListFull();
    initListFull2();
    initListGift();
}

void AdsHelper::configWithRegion() {
    std::string code = plugin::Android::GameHelper::countryCode();
    engine::log::info("mysdk: ads helper cf ads=" + code);
    std::shared_ptr<ObjectAdsCf> record = adsConfigAllRegion.find(code);
    if (!record) {
        engine::log::info("mysdk: ads helper cf2 ads=default");
        record = adsConfigAllRegion.find("default");
    }
    // With neither the region's record nor a default in the table, the record already in force
    // stays.
    if (record) currConfig = record;
    currConfig->saveAllConfig();
    lowerAllowancesToTotals();
    // Forcing makes the new record's special range count as new, so its step strings are parsed
    // into this record. It must come before initAllLists(), which reads the parsed lists.
    checkSpecialCon(true);
    initAllLists();
    // The AdMob floor lists belong to the region's record too.
    if (auto* admob = dynamic_cast<AdsAdmobMy*>(adapter(network::AdmobMy))) admob->initECPMFloorAdMobMy();
    // A show-at of -1 is passed on as well: it is what switches the plug-in's app-open ad off,
    // and a record without banners hides them whatever its app-open settings.
    const ObjectAdsCf& cfg = *currConfig;
    // The app-open id stored under mem_df0_open_id wins over the one set in the scene, which
    // serves as the fallback.
    plugin::Android::GameUtil::current().configAppOpenAd(cfg.OpenAdShowtype, cfg.OpenAdShowat, cfg.OpenAdIsShowFirstOpen,
                                                        cfg.OpenAdDelTimeOpen,
                                                        store().getString("mem_df0_open_id", OpenAdIdAndroid));
    if (isDisableAds(0)) hideBanner(0);
}

// Applies the first special range that holds the current measure. Returns true when the record's
// step lists were parsed again, which tells the caller that the show lists need rebuilding.
bool AdsHelper::checkSpecialCon(bool isForceNew) {
    ObjectAdsCf& cfg = *currConfig;
    // With both bounds at zero, any range other than 0 to 0 compares as new below.
    if (isForceNew) specialStartCurr_ = specialEndCurr_ = 0;
    bool wasApplied = isApplySpec_;
    specialTypeCurr_ = cfg.specialType;
    isApplySpec_ = false;
    // The gap between interstitials starts from the record's own value on each call, so a special
    // gap ends as soon as its range no longer matches.
    fullDeltalTimeCurr_ = cfg.fullDeltatime;
    int measure = 0;
    if (SDKManager* sdk = SDKManager::Instance)
        measure = cfg.specialType == 0 ? sdk->counSessionGame : sdk->totalTimePlayGame;
    bool changed = false;
    for (const SpecialConditionShow& c : cfg.listSpecialShow) {
        // The start is inclusive and the end exclusive: with ranges 0 to 5 and 5 to 10, a measure
        // of 5 falls into the second. The break below lets the earliest match win if ranges
        // overlap.
        if (c.startCon > measure || measure >= c.endCon) continue;
        bool isNew = c.startCon != specialStartCurr_ || c.endCon != specialEndCurr_;
        specialStartCurr_ = c.startCon;
        specialEndCurr_ = c.endCon;
        // A gap of 1 or less means no override, and the record's own value stays.
        if (c.deltal4Show > 1) fullDeltalTimeCurr_ = c.deltal4Show;
        // A step string of three characters or fewer counts as absent. A longer one marks the
        // special state on each call, but it is parsed just when the range is new.
        if (c.stepFull.size() > 3) {
            isApplySpec_ = true;
            if (isNew) {
                cfg.parSerStepFull(c.stepFull);
                changed = true;
            }
        }
        if (c.stepGift.size() > 3) {
            isApplySpec_ = true;
            if (isNew) {
                cfg.parSerStepGift(c.stepGift);
                changed = true;
            }
        }
        break;
    }
    std::string type = std::to_string(specialTypeCurr_);
    // The special strings overwrote the parsed lists inside the record itself, so leaving the
    // special state means parsing both common strings again, even if one format alone was
    // overridden.
    if (wasApplied && !isApplySpec_) {
        engine::log::info("mysdk: ads change to common cf from special type=" + type);
        cfg.parSerStepFull(cfg.stepShowFull);
        cfg.parSerStepGift(cfg.stepShowGift);
        return true;
    }
    if (!wasApplied && isApplySpec_)
        engine::log::info("mysdk: ads change to special cf from common type=" + type);
    else
        engine::log::info("mysdk: ads change special logic applied=" + std::string(isApplySpec_ ? "True" : "False") +
                          ", type=" + type);
    return changed;
}

void AdsHelper::checkChangeSpecialCon() {
    // A changed time gap alone needs no rebuild, since it is not part of the lists;
    // checkSpecialCon() has already put it in force.
    if (checkSpecialCon(false)) initAllLists();
}

// Rebuilds the lists whether or not the special condition changed. A standard exception is logged
// and goes no further; the builders that had not run by then leave their lists as they were.
void AdsHelper::reinit() {
    try {
        checkSpecialCon(false);
        initAllLists();
    } catch (const std::exception& e) {
        engine::log::info(std::string("mysdk: ex=") + e.what());
    }
}

void AdsHelper::clearCurrAds() {
    for (const auto& [number, a] : listAds_) {
        a->clearCurrFull();
        a->clearCurrGift();
    }
}

// Both ends are inclusive and the first match wins: with 1 to 10 giving 3 and 10 to 20 giving 2,
// level 10 gets 3. A level outside all intervals gets the record's default.
int AdsHelper::numoverOfLevel(int level) const {
    for (const auto& interval : currConfig->listIntervalShow)
        if (interval.startlevel <= level && level <= interval.endLevel) return interval.deltal4Show;
    return currConfig->fullDefaultNumover;
}

}  // namespace mygame::sdk
