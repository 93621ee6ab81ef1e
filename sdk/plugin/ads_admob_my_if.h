#pragma once
// What the AdMob adapters need of the native advertising module: one banner, one interstitial
// and one rewarded ad at a time for the unit id given. Results arrive as the bridge's events.
#include <cstdint>
#include <string>

namespace mygame::plugin::Android {

class AdsAdmobMyIF {
public:
    virtual ~AdsAdmobMyIF() = default;
    virtual void Initialize() = 0;
    // pos 0 top, 1 bottom; dxCenter a horizontal offset.
    virtual void setBannerPos(int pos, float dxCenter) = 0;
    virtual void showBanner(const std::string& adsId, int pos, int orien, bool iPad, float dxCenter) = 0;
    virtual void hideBanner() = 0;
    virtual void clearCurrFull() = 0;
    virtual void loadFull(const std::string& adsId) = 0;
    // True when the loaded interstitial starts showing; false is followed by no event.
    virtual bool showFull() = 0;
    virtual void clearCurrGift() = 0;
    virtual void loadGift(const std::string& adsId) = 0;
    virtual bool showGift() = 0;
    // Whether the module still holds a loaded ad that it can show (an ad expires, and one whose
    // dismissal never came is gone).
    virtual bool isFullReady() = 0;
    virtual bool isGiftReady() = 0;
};

// The bridge methods the module's callbacks are forwarded to; callable from any thread.
class AdsAdmobMyCallbacks {
public:
    virtual ~AdsAdmobMyCallbacks() = default;
    virtual void onBannerLoaded() = 0;
    virtual void onBannerLoadFail(const std::string& err) = 0;
    virtual void onBannerClose() = 0;
    virtual void onBannerOpen() = 0;
    virtual void onBannerClick() = 0;
    virtual void onBannerImpression() = 0;
    virtual void onBannerPaid(int precisionType, const std::string& currencyCode, int64_t valueMicros) = 0;
    virtual void onFullLoaded() = 0;
    virtual void onFullLoadFail(const std::string& err) = 0;
    virtual void onFullFailedToShow(const std::string& err) = 0;
    virtual void onFullShowed() = 0;
    virtual void onFullDismissed() = 0;
    virtual void onFullImpresstion() = 0;
    virtual void onFullPaid(int precisionType, const std::string& currencyCode, int64_t valueMicros) = 0;
    virtual void onGiftLoaded() = 0;
    virtual void onGiftLoadFail(const std::string& err) = 0;
    virtual void onGiftFailedToShow(const std::string& err) = 0;
    virtual void onGiftShowed() = 0;
    virtual void onGiftDismissed() = 0;
    virtual void onGiftImpresstion() = 0;
    virtual void onGiftReward() = 0;
    virtual void onGiftPaid(int precisionType, const std::string& currencyCode, int64_t valueMicros) = 0;
};

}  // namespace mygame::plugin::Android
