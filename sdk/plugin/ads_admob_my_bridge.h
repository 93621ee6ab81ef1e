#pragma once
// The bridge between the native AdMob module and the AdMob adapters. Module callbacks arrive on
// the module's thread: a callback with no subscriber at that moment is dropped, otherwise its
// arguments are queued to the main thread (AdsProcessCB), where the event is raised, in arrival
// order. Platforms whose module answers by string message use the "iOSCB" entry points, which
// arrive on the main thread already.
//
// AdsAdmobMyBridge serves network 0 and AdsAdmobMyLowBridge the second instance (network 10);
// each has its own Instance, object name, module object and 22 static events.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "sdk/plugin/ads_admob_my_if.h"
#include "sdk/plugin/ads_process_cb.h"
#include "sdk/plugin/bridge_event.h"

namespace mygame::plugin::Android {

// A paid message "precision;currency;micros": used only with exactly three fields whose first
// and last are whole numbers.
struct PaidText {
    int precisionType = 0;
    std::string currencyCode;
    int64_t valueMicros = 0;
    static bool parse(const std::string& text, PaidText& out);
};

template <class Self>
class AdsAdmobMyBridgeOf : public engine::Component, public AdsAdmobMyCallbacks {
public:
    using Paid = BridgeEvent<int, std::string, int64_t>;
    using Error = BridgeEvent<std::string>;
    using Plain = BridgeEvent<>;

    // Read by the module's thread too.
    static inline std::atomic<Self*> Instance{nullptr};
    std::unique_ptr<AdsAdmobMyIF> adsAdmobIF;

    static inline Plain onBNLoaded, onBNClose, onBNOpen, onBNClick, onBNImpression;
    static inline Error onBNLoadFail;
    static inline Paid onBNPaid;
    static inline Plain onInterstitialLoaded, onInterstitialShowed, onInterstitialDismissed, onInterstitialImpresstion;
    static inline Error onInterstitialLoadFail, onInterstitialFailedToShow;
    static inline Paid onInterstitialPaid;
    static inline Plain onRewardLoaded, onRewardShowed, onRewardDismissed, onRewardImpresstion, onRewardReward;
    static inline Error onRewardLoadFail, onRewardFailedToShow;
    static inline Paid onRewardPaid;

    // The bridge in this run as the module's callbacks see it (null when there is none).
    static AdsAdmobMyCallbacks* callbacks() { return Instance.load(); }

    void awake() override;
    void onDestroy() override;

    // Bridge methods: any thread.
    void onBannerLoaded() override { relay(onBNLoaded); }
    void onBannerLoadFail(const std::string& err) override { relay(onBNLoadFail, err); }
    void onBannerClose() override { relay(onBNClose); }
    void onBannerOpen() override { relay(onBNOpen); }
    void onBannerClick() override { relay(onBNClick); }
    void onBannerImpression() override { relay(onBNImpression); }
    void onBannerPaid(int p, const std::string& c, int64_t v) override { relay(onBNPaid, p, c, v); }
    void onFullLoaded() override { relay(onInterstitialLoaded); }
    void onFullLoadFail(const std::string& err) override { relay(onInterstitialLoadFail, err); }
    void onFullFailedToShow(const std::string& err) override { relay(onInterstitialFailedToShow, err); }
    void onFullShowed() override { relay(onInterstitialShowed); }
    void onFullDismissed() override { relay(onInterstitialDismissed); }
    void onFullImpresstion() override { relay(onInterstitialImpresstion); }
    void onFullPaid(int p, const std::string& c, int64_t v) override { relay(onInterstitialPaid, p, c, v); }
    void onGiftLoaded() override { relay(onRewardLoaded); }
    void onGiftLoadFail(const std::string& err) override { relay(onRewardLoadFail, err); }
    void onGiftFailedToShow(const std::string& err) override { relay(onRewardFailedToShow, err); }
    void onGiftShowed() override { relay(onRewardShowed); }
    void onGiftDismissed() override { relay(onRewardDismissed); }
    void onGiftImpresstion() override { relay(onRewardImpresstion); }
    void onGiftReward() override { relay(onRewardReward); }
    void onGiftPaid(int p, const std::string& c, int64_t v) override { relay(onRewardPaid, p, c, v); }

    // Message entry points: main thread.
    void iOSCBBannerLoaded(const std::string&) { onBannerLoaded(); }
    void iOSCBBannerLoadFail(const std::string& err) { onBannerLoadFail(err); }
    void iOSCBBannerClose(const std::string&) { onBannerClose(); }
    void iOSCBBannerOpen(const std::string&) { onBannerOpen(); }
    void iOSCBBannerClick(const std::string&) { onBannerClick(); }
    void iOSCBBannerImpression(const std::string&) { onBannerImpression(); }
    void iOSCBBannerPaid(const std::string& text);
    void iOSCBonFullLoaded(const std::string&) { onFullLoaded(); }
    void iOSCBonFullLoadFail(const std::string& err) { onFullLoadFail(err); }
    void iOSCBonFullFailedToShow(const std::string& err) { onFullFailedToShow(err); }
    void iOSCBonFullShowed(const std::string&) { onFullShowed(); }
    void iOSCBonFullDismissed(const std::string&) { onFullDismissed(); }
    void iOSCBonFullImpresstion(const std::string&) { onFullImpresstion(); }
    void iOSCBFullPaid(const std::string& text);
    void iOSCBonGiftLoaded(const std::string&) { onGiftLoaded(); }
    void iOSCBonGiftLoadFail(const std::string& err) { onGiftLoadFail(err); }
    void iOSCBonGiftFailedToShow(const std::string& err) { onGiftFailedToShow(err); }
    void iOSCBonGiftShowed(const std::string&) { onGiftShowed(); }
    void iOSCBonGiftDismissed(const std::string&) { onGiftDismissed(); }
    void iOSCBonGiftImpresstion(const std::string&) { onGiftImpresstion(); }
    void iOSCBonGiftReward(const std::string&) { onGiftReward(); }
    void iOSCBGiftPaid(const std::string& text);
    // A message by its entry point's name; false when there is no such entry point.
    bool onMessage(const std::string& method, const std::string& text);

private:
    template <class... A>
    static void relay(BridgeEvent<A...>& event, const A&... args) {
        if (!event.hasSubscribers()) return;  // nobody listens now: the callback is lost
        sdk::AdsProcessCB::Enqueue([&event, args...] { event.raise(args...); });
    }
};

class AdsAdmobMyBridge : public AdsAdmobMyBridgeOf<AdsAdmobMyBridge> {
public:
    static constexpr const char* kObjectName = "AdsAdmobMyBridge";
    static std::unique_ptr<AdsAdmobMyIF> makeModule();
};

class AdsAdmobMyLowBridge : public AdsAdmobMyBridgeOf<AdsAdmobMyLowBridge> {
public:
    static constexpr const char* kObjectName = "AdsAdmobMyLowBridge";
    static std::unique_ptr<AdsAdmobMyIF> makeModule();
};

}  // namespace mygame::plugin::Android
