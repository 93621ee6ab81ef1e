#pragma once
// The AppLovin MAX adapter, registered under 6 and 11. Its events arrive on the SDK's thread
// and are carried to the main thread (AdsProcessCB) before any flag changes or callback runs.
// A reward is granted only on the SDK's reward event: a click on the rewarded ad is not a view.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "sdk/ads/ads_base.h"
#include "sdk/ads/max_sdk.h"

namespace mygame::sdk {

class AdsMax : public AdsBase {
public:
    bool isAdsInited = false;
    int64_t timeLoadFull4Wait = 0, timeLoadGift4Wait = 0;  // when a MAX-own ad was loaded, ms
    int fullReloadWithApplovin = 1, giftReloadWithApplovin = 1;
    std::string nameFullCurr, nameGiftCurr;
    int64_t timewaitload = 60000;
    int bnCurrPos = 0;
    bool isBnCreate = false;
    bool isFullFirstLoad = false, isGiftFirstLoad = false;
    std::string amazonAppId, amazonBnSlotId, amazonBnLeaderSlotId, amazonInterSlotId, amazonVideoRewardedSlotId;

    AdsMax();
    ~AdsMax() override;

    // The filling-network number of a network name reported with a loaded interstitial.
    static int subTypeOfNetwork(const std::string& networkName);

    std::string getname() override { return "max"; }
    void tryLoadBanner(int type) override;
    void loadBanner(int type, AdCallBack cb) override;
    bool showBanner(int type, int pos, int width, AdCallBack cb, float dxCenter) override;
    bool showBanner(int type, engine::Rect rect, AdCallBack cb) override;
    void hideBanner(int type) override;
    void destroyBanner(int type) override;
    void tryLoadNative() override {}
    void loadNative(AdCallBack cb) override;
    bool showNative(engine::Rect rect, AdCallBack cb) override;
    void hideNative() override {}
    void clearCurrFull() override;
    void tryLoadFull(bool isSplash) override;
    void loadFull(bool isSplash, AdCallBack cb) override;
    bool showFull(bool isSplash, AdCallBack cb) override;
    void clearCurrGift() override;
    void tryloadGift() override;
    void loadGift(AdCallBack cb) override;
    bool showGift(AdCallBack cb) override;
    void InitAds() override;
    void AdsAwake() override;
    int getFullLoaded(bool isSplash) override;
    bool getGiftLoaded() override;

    void onDestroy() override;

private:
    class Events;
    friend class Events;
    // One full-screen format's fields: the interstitial and rewarded halves are one path.
    struct Format;

    MaxSdk* sdk() const { return MaxSdk::current(); }
    bool validSplash() const { return splashId.size() >= 10; }
    bool anyFullUnitReady() const;
    bool heldByOwnWait(int64_t loadedAt, int level) const;
    bool belowApplovinLevel(int level) const;
    int stateShowAppLlovin() const;
    static void answer(AdCallBack& cb, AD_State state, bool queued);
    void showState(AdCallBack& cb, AD_State state);

    Format format(FullScreen which);
    int requestLevel(const Format& f) const;
    const std::string& unitId(const Format& f, int unit) const;
    int readyUnit(const Format& f, bool isSplash);
    bool sdkReady(const Format& f, const std::string& unit) const;
    void load(const Format& f, bool isSplash, AdCallBack cb);
    void tryLoad(const Format& f, bool isSplash);
    bool show(const Format& f, bool isSplash, AdCallBack cb);
    void clearCurr(const Format& f);

    // Main-thread handlers of the SDK's events.
    void onSdkInitialized();
    void onLoadedEvent(FullScreen which, const MaxAdInfo& info);
    void onLoadFailedEvent(FullScreen which);
    void onLoadTimedOut(FullScreen which, int64_t startedAt);
    void onDisplayedEvent(FullScreen which);
    // A display failure (AD_SHOW_FAIL) or the ad hidden (AD_CLOSE).
    void onShowEndedEvent(FullScreen which, AD_State end);
    void onGiftRewardEvent();
    void onBannerLoadedEvent();
    void onBannerLoadFailedEvent();
    void onPaidEvent(const std::string& adUnitId, const MaxAdInfo& info);

    // Whether an event of a show, by the ad it names, is about the ad on screen.
    bool isOfShowOnScreen(FullScreen which, const std::string& creative) const;

    std::unique_ptr<Events> events_;
    // The ad last loaded per unit and the ad last shown per format, by the SDK's creative id.
    std::map<std::string, std::string> creativeLoaded_;
    std::string fullCreativeShowing_, giftCreativeShowing_;
    int bannerTypeCurr_ = 0;
    bool giftShowing_ = false;  // a rewarded show of this adapter is on screen
};

}  // namespace mygame::sdk
