#pragma once
// The contract of one advertising network's adapter. The orchestrator loads, asks and shows
// banner, interstitial and rewarded ads of any network through it. An adapter hands every
// network event to the main thread (AdsProcessCB) before a callback runs; each load callback is
// answered at most once, with AD_LOAD_OK, AD_LOAD_OK_WAIT or AD_LOAD_FAIL, and then forgotten.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/math/rect.h"
#include "sdk/ads/ad_types.h"

namespace mygame::sdk {

class AdsHelper;

struct BannerType {
    bool isBNLoading = false;
    bool isBNloaded = false;
    bool isBNShow = false;  // the game wants it visible
    bool isBNHide = false;
    bool isBNHasLoaded = false;
    int posBanner = 0;      // 0 top, 1 bottom
    void* banner = nullptr; // the network's own object
    int typeSize = 0;
    bool isShowing = false;
};

// One entry of an AdMob floor list.
struct AdsECPM {
    std::string adsid;
    bool isLoaded = false;
};

// The two full-screen formats. An adapter loads and shows both the same way, over the named
// fields of the one in hand (AdsBase::fieldsOf).
enum class FullScreen { Interstitial, Rewarded };

struct FullScreenFields {
    FullScreen format;
    bool& isLoading;
    bool& isLoaded;
    int64_t& timeLoad;
    int& tryLoad;
    AdCallBack& cbLoad;
    AdCallBack& cbShow;
    bool rewarded() const { return format == FullScreen::Rewarded; }
};

class AdsBase : public engine::Component {
public:
    AdsHelper* advhelper = nullptr;
    int toTryLoad = 1;
    int adsType = 0;
    std::string android_app_id, android_bn_id, android_native_id, android_splash_id, android_full_id, android_gift_id;
    std::string ios_app_id, ios_bn_id, ios_native_id, ios_splash_id, ios_full_id, ios_gift_id;
    std::string appId, bannerId, nativeId, splashId, fullId, giftId;
    bool isEnable = false;

    int64_t timeLoadBN = 0;
    int BNTryLoad = 0;
    int bnWidth = 0;
    std::map<int, BannerType> dicBanner;
    AdCallBack cbBanner;

    bool isNTLoading = false, isNTloaded = false;
    int NTTryLoad = 0;
    AdCallBack cbNative;

    bool isFullLoading = false, isFullLoaded = false;
    int64_t timeLoadFull = 0;
    int FullTryLoad = 0;
    bool isSplash = false;
    AdCallBack cbFullLoad, cbFullShow;
    int adsFullSubType = 0;  // the network that filled the loaded interstitial

    bool isGiftLoading = false, isGiftLoaded = false;
    int64_t timeLoadGift = 0;
    int tLoadGiftErr = 15;
    int GiftTryLoad = 0;
    bool isRewardCom = false;
    AdCallBack cbGiftLoad, cbGiftShow;
    int64_t timecall = 0;

    virtual std::string getname() = 0;
    virtual void tryLoadBanner(int type) = 0;
    virtual void loadBanner(int type, AdCallBack cb) = 0;
    virtual bool showBanner(int type, int pos, int width, AdCallBack cb, float dxCenter) = 0;
    virtual bool showBanner(int type, engine::Rect rect, AdCallBack cb) = 0;
    virtual void hideBanner(int type) = 0;
    virtual void destroyBanner(int type) = 0;
    virtual void tryLoadNative() = 0;
    virtual void loadNative(AdCallBack cb) = 0;
    virtual bool showNative(engine::Rect rect, AdCallBack cb) = 0;
    virtual void hideNative() = 0;
    virtual void clearCurrFull() = 0;
    virtual void tryLoadFull(bool isSplash) = 0;
    virtual void loadFull(bool isSplash, AdCallBack cb) = 0;
    virtual bool showFull(bool isSplash, AdCallBack cb) = 0;
    virtual void clearCurrGift() = 0;
    virtual void tryloadGift() = 0;
    virtual void loadGift(AdCallBack cb) = 0;
    virtual bool showGift(AdCallBack cb) = 0;
    virtual void InitAds() = 0;
    virtual void AdsAwake() = 0;
    // 0 none; otherwise the unit that is ready: 1 normal, 2 splash.
    virtual int getFullLoaded(bool isSplash);
    virtual bool getGiftLoaded();

    // Ids from remote configuration: kept when at least 4 characters long, and stored.
    void setBannerId(const std::string& id);
    void setSplashId(const std::string& id);
    void setFullId(const std::string& id);
    void setGiftId(const std::string& id);
    const std::string& getSplashId() const { return splashId; }
    const std::string& getFullId() const { return fullId; }
    const std::string& getGiftId() const { return giftId; }

    // After a close or failed show: reload in 2 seconds when the orchestrator asks for it.
    void onFullClose();
    void onGiftClose();

    FullScreenFields fieldsOf(FullScreen format);

    void awake() override;

private:
    void setStoredId(std::string& field, const char* what, const std::string& id);
};

}  // namespace mygame::sdk
