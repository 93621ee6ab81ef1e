#pragma once
// AdMob through the maker's native module (network 0), and its second instance AdsAdmobMyLow
// (network 10) on the twin bridge. Loads walk a floor list of unit ids, from the highest floor
// to the adapter's own id; results come as the bridge's events on the main thread.
#include <string>
#include <vector>

#include "sdk/ads/ads_base.h"
#include "sdk/plugin/ads_admob_my_if.h"
#include "sdk/plugin/bridge_event.h"

namespace mygame::sdk {

class AdsAdmobMy : public AdsBase {
public:
    std::vector<AdsECPM> listFloorBN, listFloorFull, listFloorGift;
    int idxFloorBN = 0, idxFloorFull = 0, idxFloorGift = 0;
    bool isProcessShowBN = false;
    float dxCenter = 0;

    AdsAdmobMy();
    ~AdsAdmobMy() override;

    std::string getname() override { return "adsmobMy"; }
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
    void AdsAwake() override {}
    // Loaded, and the module still holds the ad.
    int getFullLoaded(bool isSplash) override;
    bool getGiftLoaded() override;

    void start() override;
    void onDestroy() override;

    // Rebuilds the floor lists from the record in force (network 0 only).
    void initECPMFloorAdMobMy();
    // The SDK's tablet test: the screen's longer side over its shorter side below 1.65.
    static bool isTablet(int width, int height);

    // Bridge events (main thread); the interstitial's and the rewarded ad's are the same events.
    void onBNLoaded();
    void onBNLoadFail(const std::string& err);
    void onBNPaid(int precisionType, const std::string& currencyCode, int64_t valueMicros);
    void onLoadedEvent(FullScreen which);
    void onLoadFailEvent(FullScreen which, const std::string& err);
    void onFailedToShowEvent(FullScreen which, const std::string& err);
    void onShowedEvent(FullScreen which);
    void onDismissedEvent(FullScreen which);
    void onGiftRewardEvent();
    void onPaid(FullScreen which, int precisionType, const std::string& currencyCode, int64_t valueMicros);

protected:
    // The module and the events of this instance's bridge.
    virtual plugin::Android::AdsAdmobMyIF* module() const;
    virtual void subscribe();
    virtual bool usesFloors() const { return adsType == network::AdmobMy; }

    std::vector<std::function<void()>> unsubscribers_;

private:
    // One full-screen format's fields: the interstitial and rewarded halves are one path.
    struct Format;

    void ensureSubscribed();
    Format format(FullScreen which);
    std::string unitFor(const Format& f, bool isSplash) const;
    std::string bannerUnit() const;
    void load(const Format& f, bool isSplash, AdCallBack cb);
    void tryLoad(const Format& f, bool isSplash);
    void loadFailed(const Format& f);
    bool moduleReady(const Format& f) const;
    void onLoadTimedOut(FullScreen which, int request);
    bool show(const Format& f, AdCallBack cb);
    void showEnded(const Format& f, AD_State end);
    void clearCurr(const Format& f);
    void bannerFailedForGood();
    static void queue(const AdCallBack& cb, AD_State state);

    bool fullSplashCurr_ = false;
    bool giftShowing_ = false;
    int bannerTypeCurr_ = 0;
    std::string fullUnitCurr_, giftUnitCurr_, bannerUnitCurr_;
    int fullLoadRequest_ = 0, giftLoadRequest_ = 0;
};

class AdsAdmobMyLow : public AdsAdmobMy {
public:
    AdsAdmobMyLow() { adsType = network::AdmobMyLower; }
    std::string getname() override { return "adsmobMyLow"; }

protected:
    plugin::Android::AdsAdmobMyIF* module() const override;
    void subscribe() override;
    bool usesFloors() const override { return false; }
};

}  // namespace mygame::sdk
