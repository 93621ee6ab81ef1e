#pragma once
// The phone's implementation of AdsAdmobMyIF: it owns the Java object of the native module
// (made once, with the current activity and this object as its callback proxy) and calls it by
// method name. As the proxy of the Java interface IFAdsAdmobMy it receives the module's callbacks
// on the module's thread and forwards each to its bridge, when a bridge instance exists.
#include <memory>

#include "sdk/plugin/ads_admob_my_if.h"
#include "sdk/plugin/java_object.h"

namespace mygame::plugin::Android {

class AdsAdmobMyAndroid : public AdsAdmobMyIF, public JavaProxy {
public:
    static constexpr const char* kModuleClass = "mygame.plugin.myads.adsmob.AdsAdmobMy";
    static constexpr const char* kCallbackInterface = "mygame.plugin.myads.adsmob.IFAdsAdmobMy";
    using BridgeLookup = AdsAdmobMyCallbacks* (*)();

    explicit AdsAdmobMyAndroid(BridgeLookup bridge);
    ~AdsAdmobMyAndroid() override;

    void Initialize() override;
    void setBannerPos(int pos, float dxCenter) override;
    void showBanner(const std::string& adsId, int pos, int orien, bool iPad, float dxCenter) override;
    void hideBanner() override;
    void clearCurrFull() override;
    void loadFull(const std::string& adsId) override;
    bool showFull() override;
    void clearCurrGift() override;
    void loadGift(const std::string& adsId) override;
    bool showGift() override;
    bool isFullReady() override;
    bool isGiftReady() override;

    bool invoke(const std::string& method, const JavaArgs& args) override;

private:
    JavaValue call(const char* method, const JavaArgs& args = {});

    BridgeLookup bridge_;
    std::unique_ptr<JavaObject> module_;
};

}  // namespace mygame::plugin::Android

namespace mygame::plugin::Android {

// The twin for the second AdMob instance: its own Java object of the same class, its own bridge.
class AdsAdmobMyLowAndroid : public AdsAdmobMyAndroid {
public:
    using AdsAdmobMyAndroid::AdsAdmobMyAndroid;
};

}  // namespace mygame::plugin::Android
