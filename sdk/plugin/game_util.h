#pragma once
// The calls the SDK makes into the device plug-in (the phone's Java side; a desktop stand-in in
// platform/desktop). Answers that the plug-in sends back as messages go through
// `PluginMessages` to `GameHelper` and `GameAdsHelperBridge`.
#include <cstdint>
#include <string>

namespace mygame::plugin::Android {

class GameUtil {
public:
    virtual ~GameUtil() = default;

    // The plug-in in use. Until one is installed a quiet one answers (clock from the system).
    static GameUtil& current();
    static void install(GameUtil* plugin);

    // Also arrives as the message "HandleGetCountryCode".
    virtual std::string getCountryCode(bool askPermission) = 0;
    virtual std::string getLanguageCode() = 0;
    // Answers with the message "HandleGetAdsIdentify".
    virtual void getAdsIdentify() = 0;
    virtual void configAppOpenAd(int type, int showAt, int showFirst, int secondsBetween, const std::string& unitId) = 0;
    virtual void setRemoveAds4OpenAds(int flag) = 0;
    virtual void showAppOpenAd(bool firstOpen) = 0;
    virtual bool isOpenAdLoaded() = 0;
    virtual void setAllowShowOpen(bool allow) = 0;
    virtual void ShowconsentCMP(bool test) = 0;
    virtual void appReview() = 0;
    virtual void vibrate(int amplitude, int length) = 0;
    virtual int getFreeMem() = 0;
    virtual void setupEnviromentNotify(const std::string& activityName, const std::string& icon) = 0;
    virtual void setupPushNotify(const std::string& data) = 0;

    // Device facts the engine supplies on the phone.
    virtual int systemMemorySize() = 0;    // MB
    virtual int graphicsMemorySize() = 0;  // MB
    virtual bool isNetworkReachable() = 0;
    // Hands an address that has already been checked to the system's browser or store.
    virtual void openUrl(const std::string& url) = 0;
};

class TimeUtil {
public:
    virtual ~TimeUtil() = default;
    static TimeUtil& current();
    static void install(TimeUtil* clock);

    // Device time in milliseconds.
    virtual int64_t getTimeLocal() = 0;
    // Milliseconds of a clock that never jumps (time since boot), which delays are counted on:
    // the device time can be set back or ahead. Clocks that cannot jump may leave it as it is.
    virtual int64_t getElapsedMs() { return getTimeLocal(); }
};

}  // namespace mygame::plugin::Android
