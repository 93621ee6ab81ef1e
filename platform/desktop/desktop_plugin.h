#pragma once
// The device plug-in on a desktop: the system clock, country and language from the settings or
// else the locale, an advertising id kept in the store, memory from /proc/meminfo, and review,
// vibration and notifications as logged no-ops; the app-open ad is the test network's when one
// is set (appOpenShow, appOpenLoaded, appOpenLoad), else a logged no-op. As the phone's plug-in
// does, it tells the SDK of each return of the app to the front (returnToFront).
#include <functional>
#include <optional>
#include <string>

#include "sdk/plugin/game_util.h"

namespace platform::desktop {

struct DesktopPluginSettings {
    std::string country;   // empty: from the locale
    std::string language;  // empty: from the locale
    std::optional<int> systemMemoryMB;   // empty: MemTotal of /proc/meminfo
    int graphicsMemoryMB = 1024;
    bool openLinks = true;  // false: links are only logged
};

class DesktopPlugin final : public mygame::plugin::Android::GameUtil, public mygame::plugin::Android::TimeUtil {
public:
    explicit DesktopPlugin(DesktopPluginSettings settings = {});

    // Installs this plug-in as the one the SDK uses (and its clock).
    void install();

    std::string getCountryCode(bool askPermission) override;
    std::string getLanguageCode() override;
    void getAdsIdentify() override;
    void configAppOpenAd(int type, int showAt, int showFirst, int secondsBetween, const std::string& unitId) override;
    void setRemoveAds4OpenAds(int flag) override;
    void showAppOpenAd(bool firstOpen) override;
    bool isOpenAdLoaded() override { return appOpenLoaded && appOpenLoaded(); }
    void setAllowShowOpen(bool allow) override { allowShowOpen_ = allow; }
    void ShowconsentCMP(bool test) override;
    void appReview() override;
    void vibrate(int amplitude, int length) override;
    int getFreeMem() override;
    void setupEnviromentNotify(const std::string& activityName, const std::string& icon) override;
    void setupPushNotify(const std::string& data) override;
    int systemMemorySize() override;
    int graphicsMemorySize() override { return settings_.graphicsMemoryMB; }
    bool isNetworkReachable() override { return true; }
    void openUrl(const std::string& url) override;
    int64_t getTimeLocal() override;
    int64_t getElapsedMs() override;

    // The app came back to the front (the window got its focus back; a headless run's scripted
    // return). With its own ad configured (types 0, 2 and 4, a show-at above 0) the plug-in
    // shows that ad when it has one loaded and its spacing has passed, and starts a load for the
    // next return when it has none; a moment its own ad does not take goes to the SDK: "showOpenAdsRe" for type 2,
    // "showOpenAd" otherwise. Nothing after setRemoveAds4OpenAds or while showing is disallowed.
    void returnToFront();

    std::function<void(bool firstOpen)> appOpenShow;
    std::function<bool()> appOpenLoaded;
    std::function<void()> appOpenLoad;

    bool allowShowOpen() const { return allowShowOpen_; }
    // The persisted advertising id, made on first use.
    std::string advertisingId();

    // "en_US.UTF-8" gives ("en", "us"); nothing usable gives empty texts.
    static std::pair<std::string, std::string> languageAndCountryOfLocale(const std::string& locale);
    // The facts this machine gives where `settings` leaves them empty (the locale's language and
    // country, the memory size), so that a recorded run can be played with them elsewhere.
    static DesktopPluginSettings resolved(DesktopPluginSettings settings);

private:
    DesktopPluginSettings settings_;
    bool allowShowOpen_ = true;
    // What configAppOpenAd last set (type -1: never configured) and setRemoveAds4OpenAds.
    int openType_ = -1, openShowAt_ = -1, openSecondsBetween_ = 0;
    bool openAdsRemoved_ = false;
    std::optional<int64_t> lastOwnOpenShowMs_;  // on the clock that never jumps
};

}  // namespace platform::desktop
