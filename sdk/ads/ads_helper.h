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
#include "engine/math/rect.h"
#include "sdk/ads/ad_types.h"
#include "sdk/ads/ads_base.h"
#include "sdk/ads/ads_remote_config.h"
#include "sdk/ads/region_table.h"

namespace engine {
class Button;
}

namespace mygame::sdk {

namespace detail {
struct LoadWalk;
}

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

    // The banner's place: shown behind a fixed-width banner's area, hidden by every banner call.
    engine::GameObject* ImgBgBanner = nullptr;
    // The device's Android API level, for the banner gate "android_build_ver_show_bn".
    int deviceApiLevel = 34;
    // When true only network 0 may show banners.
    bool isShowBNAdsMob = false;
    // Told the screen rectangle of each banner that loads (network number, rectangle).
    using BannerRectListener = std::function<void(int, const engine::Rect&)>;
    static int subscribeGetHighBanner(BannerRectListener listener);
    static void unsubscribeGetHighBanner(int token);

    // The in-house open ad is on screen (banners step aside meanwhile); the cadence counter of
    // its requests, so that the first request of a run qualifies.
    static inline bool isShowMyopenAd = false;
    int stepShowMyAdOpen = 10000;

    RegionTable adsConfigAllRegion;
    std::shared_ptr<ObjectAdsCf> currConfig;  // the record in force
    // Moved by the plug-in bridge when the app goes to the background while a show is armed.
    int statuschekAdsFullErr = 0, statuschekAdsGiftErr = 0;
    int cfStatusRemoveAdsInterval = 1;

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

    // Banner: one banner on screen while the game wants it (ads_helper_banner.cpp).
    void showBanner(AD_BANNER_POS location, App_Open_ad_Orien orien, int width, float dxCenter);
    void hideBanner(int type);
    void destroyBanner(int type);
    void onBannerLoadOk(int adsType);
    void onBannerLoadFail(int adsType);
    void onGetBanner(int adType, const engine::Rect& r);
    // `bannersize` density-independent units in pixels.
    static float getBannerSize(int bannersize);
    // Dresses a button of the game as the in-house banner.
    void showMyBanner(engine::Button* mybanner);
    void showNative(const engine::Rect& pos);
    void hideNative();

    // App-open ads (ads_helper_open.cpp). 0 when not due; else 1, or for the first-open
    // question the configured first-open value.
    int isShowOpenAds(bool isShowFirst);
    void loadOpenAd();
    bool showOpenAd(AdCallBack cb);
    App_Open_ad_Orien bnOrien() const { return bnOrien_; }
    void onShowMyAdsOpen();
    void onHideMyAdsOpen();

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
    // The close control of `bgFullGift`: ends the full-screen show on screen as failed, so a
    // player is never held behind an ad that does not close.
    void onclickCloseFullGiftControl() { onclickCloseFullGift(true, typeFullGift_ == 0, false); }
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
    // A record in force with smaller daily totals than today's allowances lowers them.
    void lowerAllowancesToTotals();

    bool isShowFulled() const { return isShowFulled_; }
    bool isAdsShowing() const { return isAdsShowing_; }
    int levelCurr4Full() const { return levelCurr4Full_; }
    int levelCurr4Gift() const { return levelCurr4Gift_; }
    int level4ApplovinFull() const { return level4ApplovinFull_; }
    int level4ApplovinGift() const { return level4ApplovinGift_; }
    bool isChangeToStaticAds() const { return isChangeToStaticAds_; }
    AdsBase* adapter(int networkNumber) const;
    // The state of the rotations, walks and allowances, for reading.
    const std::vector<std::pair<int, AdsBase*>>& listAds() const { return listAds_; }
    const std::vector<AdsBase*>& listStepShowFullCircle() const { return listStepShowFullCircle_; }
    const std::vector<AdsBase*>& listStepShowFullRe() const { return listStepShowFullRe_; }
    const std::vector<AdsBase*>& listStepShowGiftCircle() const { return listStepShowGiftCircle_; }
    const std::vector<AdsBase*>& listStepShowGiftRe() const { return listStepShowGiftRe_; }
    const std::vector<AdsBase*>& listStepShowFull2Circle() const { return listStepShowFull2Circle_; }
    const std::vector<AdsBase*>& listStepShowBNCircle() const { return listStepShowBNCircle_; }
    const std::vector<AdsBase*>& listStepShowBNRe() const { return listStepShowBNRe_; }
    const std::vector<AdsBase*>& listStepShowNative() const { return listStepShowNative_; }
    int countFullShowOfDay() const { return countFullShowOfDay_; }
    int countGiftShowOfDay() const { return countGiftShowOfDay_; }
    int deltaloverCountFull() const { return deltaloverCountFull_; }
    int deltaloverCountFull2() const { return deltaloverCountFull2_; }
    int fullDeltalTimeCurr() const { return fullDeltalTimeCurr_; }
    int64_t tShowAdsCheckContinue() const { return tShowAdsCheckContinue_; }
    int64_t timeOpenGame() const { return timeOpenGame_; }
    bool isApplySpec() const { return isApplySpec_; }
    bool isInitSuc() const { return isInitSuc_; }
    // The banner state, for reading.
    bool isShowBanner() const { return isShowBanner_; }
    bool isWaitShowBanner() const { return isWaitShowBanner_; }
    int typeBn() const { return typeBn_; }
    int statusLoadBanner() const { return statusLoadBanner_; }
    bool isLoadBannerok() const { return isLoadBannerok_; }
    bool isCallReloadBanner() const { return isCallReloadBanner_; }
    int idxBNShowCircle() const { return idxBNShowCircle_; }
    int stateMybanner() const { return stateMybanner_; }
    const std::string& imgBanner() const { return imgBanner_; }
    const std::string& actionBanner() const { return actionBanner_; }
    bool isShowNatie() const { return isShowNatie_; }

private:
    struct FullShowArgs {
        bool isSplash;
        bool isShowLoad;
        bool isShowOnPlaying;
        bool ischecknumover;
        std::string showWhere;
    };

    enum class Pass { Full, Full2, Gift };
    // One show as its adapter's callback sees it: the caller of that show and whether its end has
    // been heard. States of a show that is no longer the one on screen reach only its own caller
    // and change nothing of the show on screen; after its end they reach no one.
    struct ShowCall {
        AdCallBack caller;
        bool ended = false;
    };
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
    // The first-open and app-open moments' hooks of GameHelper and the bridge (app_open_ads.cpp).
    static void installAppOpenHooks();
    static void removeAppOpenHooks();
    // At start, with a timed removal stored: the server's time, retried 3 times a minute apart.
    void fetchTimeForRemoval(int triesLeft);
    void takeServerTime(int64_t serverMs);
    detail::LoadWalk loadWalk(bool rewarded);  // the load walk state of one format
    bool anyAdapterEnabled() const;
    void fillList(const std::vector<int>& numbers, std::vector<AdsBase*>& out, bool onlyEnabled) const;
    bool heldBackApplovin(AdsBase* entry, int level, const std::vector<AdsBase*>& circle,
                          const std::vector<AdsBase*>& re) const;
    bool refusedByRemoval() const;
    bool showingFlagBlocks();
    void setAdsShowing(bool showing);
    void resetOpenTimeIfNotPast(int64_t now);
    FormatPath pathOf(Pass pass, bool isSplash);
    // The interstitial and rewarded load walks: start (side loads, then a step) and step. Each
    // walk has its number; an answer that comes to an older walk steps nothing.
    void startLoadWalk(Pass pass, bool isSplash, int level);
    void loadCircle(Pass pass, bool isSplash, int level, int walk);
    int& walkNumber(Pass pass) { return pass == Pass::Gift ? giftWalk_ : pass == Pass::Full2 ? full2Walk_ : fullWalk_; }
    void answerLoad(Pass pass, AD_State state);
    void loadFull2Step(int level, int walk);
    bool showCircle(Pass pass, const FullShowArgs& args, const std::vector<int>& exclusion);
    // False when the adapter refuses the show: nothing is counted and the pass goes on.
    bool startShowOn(AdsBase* entry, Pass pass, const FullShowArgs& args);
    void afterShown(Pass pass, const std::string& showWhere);
    std::shared_ptr<ShowCall>& currentShow(bool full) { return full ? fullShowCall_ : giftShowCall_; }
    void onFullShowState(ShowCall& call, const FullShowArgs& args, AD_State state);
    void onFull2ShowState(ShowCall& call, AD_State state);
    void onGiftShowState(ShowCall& call, AD_State state);
    void showEndReported(bool full);
    void decrementAllowance(bool full);
    void countShow();
    void logVipMark();
    void hideOverlayForShow();
    void armMissingCallbackCheck(bool full);
    void replayBanner();
    void showBNCircle(int type);
    void nextBannerStepIfWanted();
    void startBannerWatchdog();
    void hideEveryBanner(int type, bool destroy);
    void forgetBanner(int type, bool destroy);
    void hideBannerBackground();
    void initMyBanner();
    void showNativeCircle();
    static std::string listText(const std::vector<AdsBase*>& circle, const std::vector<AdsBase*>& re);

    // Registered adapters in registration order, by network number.
    std::vector<std::pair<int, AdsBase*>> listAds_;
    std::vector<AdsBase*> listStepShowFullCircle_, listStepShowFullRe_;
    std::vector<AdsBase*> listStepShowGiftCircle_, listStepShowGiftRe_;
    std::vector<AdsBase*> listStepShowFull2Circle_;
    std::vector<AdsBase*> listStepShowBNCircle_, listStepShowBNRe_, listStepShowNative_;
    int idxFullShowCircle_ = 0, idxGiftShowCircle_ = 0, idxFull2ShowCircle_ = 0;
    int idxFullLoad_ = 0, stepFullLoad_ = 0, countFullLoad_ = 0;
    int idxGiftLoad_ = 0, stepGiftLoad_ = 0, countGiftLoad_ = 0;
    int idxFull2Load_ = 0, countFull2Load_ = 0;
    int countFullShowOfDay_ = 0, countGiftShowOfDay_ = 0;
    int64_t tFullShow_ = 0, tGiftShow_ = 0, tFull2Show_ = 0;
    int deltaloverCountFull_ = 100, deltaloverCountFull2_ = 100;
    AdCallBack cbFullLoad_, cbFullShow_, cbGiftLoad_, cbGiftShow_, cbFull2Load_;
    bool fullIsloadWhenErr_ = false, giftIsloadWhenErr_ = false;
    bool isFullCallMissCB_ = true, isGiftCallMissCB_ = true;
    int typeFullGift_ = 0;
    int64_t tShowAdsCheckContinue_ = 0;
    int64_t timeOpenGame_ = 0;
    int fullDeltalTimeCurr_ = 30000;
    int specialTypeCurr_ = 0, specialStartCurr_ = 0, specialEndCurr_ = 0;
    bool isApplySpec_ = false;
    int countTryCheckRemoveInterval_ = 0;
    bool isinitCall_ = false;
    bool isInitSuc_ = false;
    bool isShowFulled_ = false;
    bool isAdsShowing_ = false;
    bool isChangeToStaticAds_ = false;
    bool regionBlocked_ = false;  // a region where no ad may show: every format is off
    int levelCurr4Full_ = 0, levelCurr4Gift_ = 0;
    int level4ApplovinFull_ = 0, level4ApplovinGift_ = 0;
    int fullWalk_ = 0, giftWalk_ = 0, full2Walk_ = 0;
    std::shared_ptr<ShowCall> fullShowCall_, giftShowCall_;  // the show on screen, or the last

    // Banner state.
    bool isShowBanner_ = false, isWaitShowBanner_ = false;
    AD_BANNER_POS bnLocation_ = AD_BANNER_POS::TOP;
    App_Open_ad_Orien bnOrien_ = App_Open_ad_Orien::Orien_Portraid;
    int bannerWidth_ = -1;
    float dxCenter_ = 0;
    int typeBn_ = -1;
    int idxBNShowCircle_ = 0, idxBNLoad_ = 0, stepBNLoad_ = 0, countBNLoad_ = 0;
    int bannerWalk_ = 0;  // each request's walk has its number; older answers step nothing
    bool isCallReloadBanner_ = false;
    int statusLoadBanner_ = 0;
    bool isLoadBannerok_ = false;
    int64_t tbnLoadOk_ = 0, tbnLoadFail_ = 0;
    std::string imgBanner_, actionBanner_;
    int stateMybanner_ = 0;
    engine::Rect posNative_{};
    bool isShowNatie_ = false;
    int idxNative_ = 0;
};

}  // namespace mygame::sdk
