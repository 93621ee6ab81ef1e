#pragma once
// The desktop stand-in for the maker's native AdMob module, the Java class
// "mygame.plugin.myads.adsmob.AdsAdmobMy": one banner, one interstitial and one rewarded ad at a
// time for the unit id it is given, filled by the test network. It is called by method name and
// answers by calling the methods of its IFAdsAdmobMy proxy by name, on the network's thread.
// DesktopJavaRuntime makes it when the game asks for that class.
#include <memory>
#include <mutex>
#include <string>

#include "platform/desktop/ads/test_ad_network.h"
#include "sdk/plugin/java_object.h"

namespace platform::desktop {

class TestAdmobModule : public mygame::plugin::Android::JavaObject, private AdEventSink {
public:
    static constexpr const char* kClassName = "mygame.plugin.myads.adsmob.AdsAdmobMy";
    static constexpr const char* kCallbackInterface = "mygame.plugin.myads.adsmob.IFAdsAdmobMy";

    TestAdmobModule(TestAdNetwork& network, mygame::plugin::Android::JavaProxy* callbacks);
    ~TestAdmobModule() override;

    mygame::plugin::Android::JavaValue call(const std::string& method,
                                            const mygame::plugin::Android::JavaArgs& args) override;

private:
    void onAdEvent(const AdEvent& event) override;
    std::string fillingNetwork(AdFormat, std::mt19937_64&) override { return "AdMob"; }
    void callback(const std::string& method, const mygame::plugin::Android::JavaArgs& args = {});
    void showBanner(const std::string& unitId, int pos, float dxCenter);
    bool showFullScreen(AdFormat format, std::string& unit);

    TestAdNetwork& network_;
    mygame::plugin::Android::JavaProxy* callbacks_;
    std::mutex mutex_;
    bool initialized_ = false;
    std::string bannerUnit_, fullUnit_, giftUnit_;
    // Like the Java module, which answers through the callback of the ad it holds: the events of
    // an ad it no longer shows are dropped.
    uint64_t fullLoaded_ = 0, giftLoaded_ = 0, fullShowing_ = 0, giftShowing_ = 0;
};

// Creates the desktop stand-ins for Java classes the game asks for.
class DesktopJavaRuntime : public mygame::plugin::Android::JavaRuntime {
public:
    explicit DesktopJavaRuntime(TestAdNetwork& network);
    ~DesktopJavaRuntime() override;

    mygame::plugin::Android::JavaObject* currentActivity() override;
    std::unique_ptr<mygame::plugin::Android::JavaObject> newObject(const std::string& className,
                                                                    const mygame::plugin::Android::JavaArgs& args) override;

private:
    TestAdNetwork& network_;
    std::unique_ptr<mygame::plugin::Android::JavaObject> activity_;
};

}  // namespace platform::desktop
