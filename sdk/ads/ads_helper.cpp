// Creation, start, adapter registration, list building, region selection and special conditions.
#include "sdk/ads/ads_helper.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "sdk/ads/adapter_reports.h"
#include "sdk/ads/ads_admob_my.h"
#include "sdk/ads/ads_helper_internal.h"
#include "sdk/plugin/game_helper.h"
#include "sdk/plugin/game_util.h"
#include "sdk/services/fir_helper.h"
#include "sdk/services/sdk_manager.h"

namespace mygame::sdk {

AdsHelper* AdsHelper::Instance = nullptr;
int AdsHelper::countTotalShowAds = 0;

using detail::nowMs;
using detail::store;

void AdsHelper::awake() {
    if (Instance) return;
    Instance = this;
    plugin::Android::GameHelper::regionChanged = [] {
        if (Instance) Instance->configWithRegion();
    };
    FIRhelper::adsRemoteConfig = [](const RemoteValues& values) {
        if (Instance) Instance->applyRemoteConfig(values);
    };
    FIRhelper::adsRegionBlocked = [](bool blocked) {
        if (!Instance) return;
        Instance->regionBlocked_ = blocked;
        if (blocked) Instance->hideAllBanners();
    };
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
    auto record = std::make_shared<ObjectAdsCf>("default");
    record->loadFromPlayerPrefs();
    adsConfigAllRegion.clear();
    adsConfigAllRegion.add(record);
    currConfig = record;
    setAdsShowing(false);
    isChangeToStaticAds_ = false;
    isShowFulled_ = false;
    isInitSuc = false;
    int64_t now = nowMs();
    int64_t stored = static_cast<int64_t>(store().getInt("mem_topen_game", 0)) * 1000;
    if (!store().hasKey("mem_topen_game") || stored >= now) {
        timeOpenGame = now;
        store().setInt("mem_topen_game", static_cast<int>(now / 1000));
    } else {
        timeOpenGame = stored;
    }
    countFullShowOfDay = currConfig->fullTotalOfday;
    countGiftShowOfDay = currConfig->giftTotalOfday;
    if (isRemoveAds(0)) plugin::Android::GameUtil::current().setRemoveAds4OpenAds(1);
}

void AdsHelper::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AdsHelper::registerAdapters() {
    listAds.clear();
    auto add = [this](int number, AdsBase* slot, AdsBase* adapter) {
        if (!slot || !adapter) return;
        if (!adapter->advhelper) adapter->advhelper = this;
        listAds.emplace_back(number, adapter);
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

AdsBase* AdsHelper::adapter(int networkNumber) const {
    for (const auto& [number, a] : listAds)
        if (number == networkNumber) return a;
    return nullptr;
}

void AdsHelper::start() {
    if (Instance != this) return;
    idxFullShowCircle = idxGiftShowCircle = idxFull2ShowCircle = 0;
    idxFullLoad = idxGiftLoad = idxFull2Load = 0;
    stepFullLoad = stepGiftLoad = 0;
    readDailyAllowances();
    checkSpecialCon(true);
    initAllLists();
    wrapperInitAds();
    if (store().getInt("ads_remove_inval", 0) > 0) fetchTimeForRemoval(3);
    startCoroutine([](AdsHelper* self) -> engine::Co {
        co_await engine::wait(7.f);
        self->onAdsInitSuc();
    }(this));
}

void AdsHelper::readDailyAllowances() {
    countFullShowOfDay = store().getInt("mem_ads_count_showFull", currConfig->fullTotalOfday);
    countGiftShowOfDay = store().getInt("mem_ads_count_showGift", currConfig->giftTotalOfday);
    if (SDKManager::Instance && SDKManager::Instance->flagNewDay) {
        countFullShowOfDay = currConfig->fullTotalOfday;
        countGiftShowOfDay = currConfig->giftTotalOfday;
        store().setInt("mem_ads_count_showFull", countFullShowOfDay);
        store().setInt("mem_ads_count_showGift", countGiftShowOfDay);
        engine::log::info("mysdk: ads helper reset TotalShowGift");
    }
}

void AdsHelper::wrapperInitAds() { initAds(); }

void AdsHelper::initAds() {
    if (isinitCall) {
        engine::log::info("mysdk: adshelper re call init ads");
        return;
    }
    isinitCall = true;
    engine::log::info("mysdk: adshelper init ads");
    for (const auto& [number, a] : listAds) a->InitAds();
    startCoroutine([](AdsHelper* self) -> engine::Co {
        co_await engine::wait(1.1f);
        if (self->isFullLoadStart) self->loadFull4ThisTurn(false, 99, false, nullptr);
        if (self->isGiftLoadStart) self->loadGift4ThisTurn(99, nullptr);
    }(this));
}

void AdsHelper::onAdsInitSuc() { isInitSuc = true; }

bool AdsHelper::anyAdapterEnabled() const {
    return std::any_of(listAds.begin(), listAds.end(), [](const auto& e) { return e.second->isEnable; });
}

void AdsHelper::fillList(const std::vector<int>& numbers, std::vector<AdsBase*>& out, bool onlyEnabled) const {
    out.clear();
    for (int n : numbers)
        if (AdsBase* a = adapter(n); a && (!onlyEnabled || a->isEnable)) out.push_back(a);
}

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

void addEveryEnabled(const std::vector<std::pair<int, AdsBase*>>& listAds, std::vector<AdsBase*>& out) {
    for (const auto& [number, a] : listAds)
        if (a->isEnable) out.push_back(a);
}

bool holds(const std::vector<AdsBase*>& list, const AdsBase* a) {
    return std::find(list.begin(), list.end(), a) != list.end();
}

}  // namespace

void AdsHelper::initListFull() {
    const ObjectAdsCf& cfg = *currConfig;
    bool onlyEnabled = anyAdapterEnabled();
    fillList(cfg.fullStepShowCircle, listStepShowFullCircle, onlyEnabled);
    AdsBase* staticHead = nullptr;
    AdsBase* admob = adapter(network::AdmobMy);
    if (isChangeToStaticAds_ && admob && admob->isEnable) {
        for (int n : cfg.fullStepShowCircle)
            if (AdsBase* a = adapter(n); n != network::AdmobMy && a && (!onlyEnabled || a->isEnable)) {
                staticHead = a;
                break;
            }
        listStepShowFullCircle = {admob};
        engine::log::info("mysdk: ads helper add static Ads");
    }
    if (listStepShowFullCircle.empty()) addEveryEnabled(listAds, listStepShowFullCircle);
    fillList(cfg.fullStepShowRe, listStepShowFullRe, onlyEnabled);
    if (staticHead) listStepShowFullRe.insert(listStepShowFullRe.begin(), staticHead);
    AdsBase* lower = adapter(network::AdmobMyLower);
    if (cfg.fullLoadAdsMobStatic == 1 && lower && !holds(listStepShowFullRe, lower) &&
        lower->android_full_id.find("ca-app-pub") != std::string::npos)
        listStepShowFullRe.push_back(lower);
    if (idxFullShowCircle >= static_cast<int>(listStepShowFullCircle.size())) idxFullShowCircle = 0;
    engine::log::info("mysdk: adshelper listfull=" + listText(listStepShowFullCircle, listStepShowFullRe));
}

void AdsHelper::initListGift() {
    const ObjectAdsCf& cfg = *currConfig;
    bool onlyEnabled = anyAdapterEnabled();
    fillList(cfg.giftStepShowCircle, listStepShowGiftCircle, onlyEnabled);
    if (listStepShowGiftCircle.empty()) addEveryEnabled(listAds, listStepShowGiftCircle);
    fillList(cfg.giftStepShowRe, listStepShowGiftRe, onlyEnabled);
    if (idxGiftShowCircle >= static_cast<int>(listStepShowGiftCircle.size())) idxGiftShowCircle = 0;
    engine::log::info("mysdk: adshelper listgift=" + listText(listStepShowGiftCircle, listStepShowGiftRe));
}

void AdsHelper::initListFull2() {
    fillList(currConfig->full2StepShowCircle, listStepShowFull2Circle, anyAdapterEnabled());
    AdsBase* lower = adapter(network::AdmobMyLower);
    if (!listStepShowFull2Circle.empty() && lower && !holds(listStepShowFull2Circle, lower))
        listStepShowFull2Circle.push_back(lower);
    if (idxFull2ShowCircle >= static_cast<int>(listStepShowFull2Circle.size())) idxFull2ShowCircle = 0;
    engine::log::info("mysdk: adshelper init ListFull2=" + listText(listStepShowFull2Circle, {}));
}

void AdsHelper::initListBanner() {
    const ObjectAdsCf& cfg = *currConfig;
    bool onlyEnabled = anyAdapterEnabled();
    fillList(cfg.bnStepShowCircle, listStepShowBNCircle, onlyEnabled);
    if (listStepShowBNCircle.empty()) addEveryEnabled(listAds, listStepShowBNCircle);
    fillList(cfg.bnStepShowRe, listStepShowBNRe, onlyEnabled);
}

void AdsHelper::initListNative() {
    fillList(currConfig->nativeStepShow, listStepShowNative, anyAdapterEnabled());
    listStepShowNative.clear();
    if (AdsBase* admob = adapter(network::AdmobMy)) listStepShowNative.push_back(admob);
}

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
    if (record) currConfig = record;
    currConfig->saveAllConfig();
    checkSpecialCon(true);
    initAllLists();
    // The AdMob floor lists belong to the region's record too.
    if (auto* admob = dynamic_cast<AdsAdmobMy*>(adapter(network::AdmobMy))) admob->initECPMFloorAdMobMy();
    const ObjectAdsCf& cfg = *currConfig;
    if (cfg.OpenAdShowat != -1)
        plugin::Android::GameUtil::current().configAppOpenAd(cfg.OpenAdShowtype, cfg.OpenAdShowat,
                                                            cfg.OpenAdIsShowFirstOpen, cfg.OpenAdDelTimeOpen,
                                                            store().getString("mem_df0_open_id", OpenAdIdAndroid));
    if (isDisableAds(0)) hideAllBanners();
}

void AdsHelper::hideAllBanners() {
    for (const auto& [number, a] : listAds) {
        a->hideBanner(0);
        a->hideBanner(1);
    }
}

bool AdsHelper::checkSpecialCon(bool isForceNew) {
    ObjectAdsCf& cfg = *currConfig;
    if (isForceNew) specialStartCurr = specialEndCurr = 0;
    bool wasApplied = isApplySpec;
    specialTypeCurr = cfg.specialType;
    isApplySpec = false;
    fullDeltalTimeCurr = cfg.fullDeltatime;
    int measure = 0;
    if (SDKManager* sdk = SDKManager::Instance)
        measure = cfg.specialType == 0 ? sdk->counSessionGame : sdk->totalTimePlayGame;
    bool changed = false;
    for (const SpecialConditionShow& c : cfg.listSpecialShow) {
        if (c.startCon > measure || measure >= c.endCon) continue;
        bool isNew = c.startCon != specialStartCurr || c.endCon != specialEndCurr;
        specialStartCurr = c.startCon;
        specialEndCurr = c.endCon;
        if (c.deltal4Show > 1) fullDeltalTimeCurr = c.deltal4Show;
        if (c.stepFull.size() > 3) {
            isApplySpec = true;
            if (isNew) {
                cfg.parSerStepFull(c.stepFull);
                changed = true;
            }
        }
        if (c.stepGift.size() > 3) {
            isApplySpec = true;
            if (isNew) {
                cfg.parSerStepGift(c.stepGift);
                changed = true;
            }
        }
        break;
    }
    std::string type = std::to_string(specialTypeCurr);
    if (wasApplied && !isApplySpec) {
        engine::log::info("mysdk: ads change to common cf from spec type=" + type);
        cfg.parSerStepFull(cfg.stepShowFull);
        cfg.parSerStepGift(cfg.stepShowGift);
        return true;
    }
    if (!wasApplied && isApplySpec)
        engine::log::info("mysdk: ads change to spec cf from common type=" + type);
    else
        engine::log::info("mysdk: ads change spec logic isApplySpec=" + std::string(isApplySpec ? "True" : "False") +
                          ", type=" + type);
    return changed;
}

void AdsHelper::checkChangeSpecialCon() {
    if (checkSpecialCon(false)) initAllLists();
}

void AdsHelper::reinit() {
    try {
        checkSpecialCon(false);
        initAllLists();
    } catch (const std::exception& e) {
        engine::log::info(std::string("mysdk: ex=") + e.what());
    }
}

void AdsHelper::clearCurrAds() {
    for (const auto& [number, a] : listAds) {
        a->clearCurrFull();
        a->clearCurrGift();
    }
}

int AdsHelper::numoverOfLevel(int level) const {
    for (const auto& interval : currConfig->listIntervalShow)
        if (interval.startlevel <= level && level <= interval.endLevel) return interval.deltal4Show;
    return currConfig->fullDefaultNumover;
}

}  // namespace mygame::sdk
