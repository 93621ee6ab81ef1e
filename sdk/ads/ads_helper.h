#pragma once
// The one component through which the game asks for advertisements. It owns the adapters under
// their network numbers, the region table with the record in force, and per full-screen format
// the rotation state, the daily allowance, the time of the last show and the caller's callback.
// All times are device milliseconds (GameHelper::CurrentTimeMilisReal). Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "sdk/ads/ad_types.h"
#include "sdk/ads/ads_base.h"
#include "sdk/ads/ads_remote_config.h"
#include "sdk/ads/region_table.h"

namespace mygame::sdk {

class AdsHelper : public engine::Component {
public:
    static AdsHelper* Instance;
    static int countTotalShowAds;

    // Adapter slots, set in the scene.
    AdsBase* adsAdmob = nullptr;
    AdsBase* adsAdmobMy = nullptr;
    AdsBase* adsAdmobLower = nullptr;
    AdsBase* adsAdmobMyLower = nullptr;
    AdsBase* adsFb = nullptr;
    AdsBase* adsUnity = nullptr;
    AdsBase* adsIron = nullptr;
    AdsBase* adsApplovinMax = nullptr;
    AdsBase* adsApplovinMaxLow = nullptr;
    AdsBase* adsMopb = nullptr;

    // Settings, set in the scene.
    std::string AdmobAppID4Android, AdmobAppID4iOS, OpenAdIdAndroid, OpenAdIdiOS;
    bool iSCommentAndroidSupport = false;
    std::string gradleVersion = "4.0.1", AdsVersion, AdsIdentifierVersion;
    bool isFullLoadStart = true, isGiftLoadStart = true;
    bool isFullLoadWhenClose = true, isGiftLoadWhenClose = true;
    engine::GameObject* bgFullGift = nullptr;  // overlay; its first child is the close control
    int LowPoint4LogVipAds = 15;
    int StepPoint4LogVipAds = 5;

    // Registered adapters in registration order, by network number.
    std::vector<std::pair<int, AdsBase*>> listAds;
    RegionTable adsConfigAllRegion;
    std::shared_ptr<ObjectAdsCf> currConfig;

    std::vector<AdsBase*> listStepShowFullCircle, listStepShowFullRe;
    std::vector<AdsBase*> listStepShowGiftCircle, listStepShowGiftRe;
    std::vector<AdsBase*> listStepShowFull2Circle;
    std::vector<AdsBase*> listStepShowBNCircle, listStepShowBNRe, listStepShowNative;

    int idxFullShowCircle = 0, idxGiftShowCircle = 0, idxFull2ShowCircle = 0;
    int idxFullLoad = 0, stepFullLoad = 0, countFullLoad = 0;
    int idxGiftLoad = 0, stepGiftLoad = 0, countGiftLoad = 0;
    int idxFull2Load = 0, countFull2Load = 0;
    int countFullShowOfDay = 0, countGiftShowOfDay = 0;
    int64_t tFullShow = 0, tGiftShow = 0, tFull2Show = 0;
    int deltaloverCountFull = 100, deltaloverCountFull2 = 100;
    AdCallBack cbFullLoad, cbFullShow, cbGiftLoad, cbGiftShow, cbFull2Load;
    bool fullIsloadWhenErr = false, giftIsloadWhenErr = false;
    bool isFullCallMissCB = true, isGiftCallMissCB = true;
    int statuschekAdsFullErr = 0, statuschekAdsGiftErr = 0;
    int typeFullGift = 0;
    int64_t tShowAdsCheckContinue = 0;
    int64_t timeOpenGame = 0;
    int fullDeltalTimeCurr = 30000;
    int specialTypeCurr = 0, specialStartCurr = 0, specialEndCurr = 0;
    bool isApplySpec = false;
    int cfStatusRemoveAdsInterval = 1;
    int countTryCheckRemoveInterval = 0;
    bool isinitCall = false;
    bool isInitSuc = false;

    // Lifecycle: creation takes effect for the first instance only.
    void awake() override;
    void start() override;
    void onDestroy() override;

    // Interstitial.
    void loadFull4ThisTurn(bool isSplash, int level, bool ischecknumover, AdCallBack cb);
    bool checkFullWillShow(bool isSplash, int level, bool isShowOnPlaying, bool isExcluse, bool ischecknumover);
    bool showFull(bool isSplash, int level, bool isShowOnPlaying, bool isExcluse, const std::string& showWhere,
                  bool isShowLoad, bool ischecknumover, AdCallBack cb);
    bool isFull4Show(bool isOpenAds, bool isAll, bool isExcluse);
    bool isFull24Show(bool isExcluse);
    void setTimeShowFull();
    int checkShowFull(bool isSplash, int level);
    int checkShowFull2(int level);
    bool showFull2(int level, bool isShowLoad, const std::string& showWhere, bool isShowOnPlaying,
                   bool ischecknumover, AdCallBack cb);
    void loadFull2(int level, AdCallBack cb);
    void checkStaticAdsFull(int level);

    // Rewarded.
    void loadGift4ThisTurn(int lv, AdCallBack cb);
    int checkShowGift();
    int showGift(int lv, const std::string& showWhere, AdCallBack cb);
    int showGiftGuide(int lv, const std::string& showWhere, AdCallBack cb);
    bool isGift4Show(bool isAll);

    // Policy and state.
    static bool isRemoveAds(int flagCheckGift);
    static void setRemoveAds(int flag);
    static void resetAdsSub();
    bool isDisableAds(int flag) const;
    bool isNoAdsTime() const;
    void setStartTimeNoAds();
    bool isRemoveAdsInterval() const;
    // Starts a paid removal of `timeIntervalInHour` hours from the API server's time; `result`
    // hears whether that time arrived.
    void removeAdsWithTimeInterval(int timeIntervalInHour, std::function<void(bool)> result);
    void configWithRegion();
    // Parses the remote ads values; on success selects the region's record.
    AdsRemoteParseResult applyRemoteConfig(const RemoteValues& values);
    bool checkSpecialCon(bool isForceNew);
    void checkChangeSpecialCon();
    void reinit();
    void clearCurrAds();
    void onclickCloseFullGift(bool isCallCb, bool isFull, bool isFull2);
    void initAds();
    void wrapperInitAds();
    void onAdsInitSuc();
    static void logCountTotal();
    int numoverOfLevel(int level) const;
    void initListFull();
    void initListGift();
    void initListFull2();
    void initListBanner();
    void initListNative();
    void initAllLists();
    // Background and foreground of the app while a show check is armed.
    void waitStatusAdsShowErr();
    void waitStatusAdsCloseErr();
    // A new calendar day resets both allowances.
    void readDailyAllowances();

    bool isShowFulled() const { return isShowFulled_; }
    bool isAdsShowing() const { return isAdsShowing_; }
    int levelCurr4Full() const { return levelCurr4Full_; }
    int levelCurr4Gift() const { return levelCurr4Gift_; }
    int level4ApplovinFull() const { return level4ApplovinFull_; }
    int level4ApplovinGift() const { return level4ApplovinGift_; }
    bool isChangeToStaticAds() const { return isChangeToStaticAds_; }
    AdsBase* adapter(int networkNumber) const;

private:
    struct FullShowArgs {
        bool isSplash;
        bool isShowLoad;
        bool isShowOnPlaying;
        bool ischecknumover;
        std::string showWhere;
    };

    enum class Pass { Full, Full2, Gift };
    // One full-screen format as its load walk and show pass see it: its lists, its show index,
    // the level of the show in hand, and how an adapter is asked for it. The walk and the pass
    // are written once over it.
    struct FormatPath {
        Pass pass;
        bool isSplash;
        const std::vector<AdsBase*>& circle;
        const std::vector<AdsBase*>& re;  // none for the second interstitial
        int& showIndex;
        bool loadWhenErr;
        int showLevel;
        bool rewarded() const { return pass == Pass::Gift; }
        bool ready(AdsBase* entry) const;
        void load(AdsBase* entry, AdCallBack cb) const;
        bool holds(const AdsBase* entry) const;  // in either list
    };

    void registerAdapters();
    // At start, with a timed removal stored: the server's time, retried 3 times a minute apart.
    void fetchTimeForRemoval(int triesLeft);
    void takeServerTime(int64_t serverMs);
    bool anyAdapterEnabled() const;
    void fillList(const std::vector<int>& numbers, std::vector<AdsBase*>& out, bool onlyEnabled) const;
    bool heldBackApplovin(AdsBase* entry, int level, const std::vector<AdsBase*>& circle,
                          const std::vector<AdsBase*>& re) const;
    bool refusedByRemoval() const;
    bool showingFlagBlocks();
    void setAdsShowing(bool showing);
    void resetOpenTimeIfNotPast(int64_t now);
    FormatPath pathOf(Pass pass, bool isSplash);
    // The interstitial and rewarded load walks: start (side loads, then a step) and step.
    void startLoadWalk(Pass pass, bool isSplash, int level);
    void loadCircle(Pass pass, bool isSplash, int level);
    void answerLoad(Pass pass, AD_State state);
    void loadFull2Step(int level);
    bool showCircle(Pass pass, const FullShowArgs& args, const std::vector<int>& exclusion);
    void startShowOn(AdsBase* entry, Pass pass, const FullShowArgs& args);
    void afterShown(Pass pass, const std::string& showWhere);
    void onFullShowState(const FullShowArgs& args, AD_State state);
    void onFull2ShowState(AD_State state);
    void onGiftShowState(AD_State state);
    void showEndReported(bool full);
    void decrementAllowance(bool full);
    void countShow();
    void logVipMark();
    void hideOverlayForShow();
    void hideAllBanners();
    void armMissingCallbackCheck(bool full);
    static std::string listText(const std::vector<AdsBase*>& circle, const std::vector<AdsBase*>& re);

    bool isShowFulled_ = false;
    bool isAdsShowing_ = false;
    bool isChangeToStaticAds_ = false;
    bool regionBlocked_ = false;  // a region where no ad may show: every format is off
    int levelCurr4Full_ = 0, levelCurr4Gift_ = 0;
    int level4ApplovinFull_ = 0, level4ApplovinGift_ = 0;
};

}  // namespace mygame::sdk
