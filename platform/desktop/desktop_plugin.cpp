/*
 * Supplies on a Linux desktop what the game expects of the phone plug-in: locale codes, memory
 * figures, clocks, an advertising id, links and app-open ads. Settings take precedence over the
 * environment and /proc/meminfo, and some answers also go to the game as plug-in messages. Calls
 * such as vibrate only write a log line. configAppOpenAd and setRemoveAds4OpenAds store the rules
 * that returnToFront later applies when it chooses between the plug-in's own ad and a message to
 * the ads bridge.
 */
#include "platform/desktop/desktop_plugin.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "sdk/plugin/game_helper.h"
#include "sdk/plugin/plugin_messages.h"

// POSIX leaves this declaration to the program; posix_spawnp below needs it to pass on the
// environment.
extern char** environ;

namespace platform::desktop {
namespace {

constexpr const char* kAdsIdKey = "desktop_ads_identify";

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The first variable that is set and not empty wins, in the order POSIX gives them for messages.
std::string systemLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return "";
}

// A field of /proc/meminfo in MB, or -1.
int meminfoMB(const std::string& field) {
    // A line such as "MemTotal: 16384000 kB" is read as name, number and unit, and gives 16000.
    // The name in the file includes the colon, hence the one added in the comparison.
    std::ifstream in("/proc/meminfo");
    std::string name;
    long long kb = 0;
    std::string unit;
    while (in >> name >> kb >> unit)
        if (name == field + ":") return static_cast<int>(kb / 1024);
    return -1;
}

void note(const std::string& what) { engine::log::info("desktop plugin: " + what); }

}  // namespace

DesktopPlugin::DesktopPlugin(DesktopPluginSettings settings) : settings_(std::move(settings)) {}

void DesktopPlugin::install() {
    mygame::plugin::Android::GameUtil::install(this);
    mygame::plugin::Android::TimeUtil::install(this);
}

// "pt_BR.UTF-8" loses its encoding and gives "pt" and "br"; "de" gives "de" and no country. The C
// and POSIX locales name no language, so both parts come back empty.
std::pair<std::string, std::string> DesktopPlugin::languageAndCountryOfLocale(const std::string& locale) {
    std::string base = locale.substr(0, locale.find_first_of(".@"));
    if (base == "C" || base == "POSIX" || base.empty()) return {"", ""};
    size_t sep = base.find('_');
    std::string language = lower(base.substr(0, sep));
    std::string country = sep == std::string::npos ? "" : lower(base.substr(sep + 1));
    return {language, country};
}

// Fills only the gaps, so explicit settings survive. The memory figure becomes -1 if /proc/meminfo
// can't be read.
DesktopPluginSettings DesktopPlugin::resolved(DesktopPluginSettings settings) {
    const auto [language, country] = languageAndCountryOfLocale(systemLocale());
    if (settings.country.empty()) settings.country = country;
    if (settings.language.empty()) settings.language = language;
    if (!settings.systemMemoryMB) settings.systemMemoryMB = meminfoMB("MemTotal");
    return settings;
}

// The code is both returned and sent as a message, even when it is empty.
std::string DesktopPlugin::getCountryCode(bool) {
    std::string code = settings_.country.empty() ? languageAndCountryOfLocale(systemLocale()).second : lower(settings_.country);
    mygame::plugin::Android::sendMessage("GameHelper", "HandleGetCountryCode", code);
    return code;
}

std::string DesktopPlugin::getLanguageCode() {
    return settings_.language.empty() ? languageAndCountryOfLocale(systemLocale()).first : lower(settings_.language);
}

// Made once and then read from the store, so later runs report the same id. The dashes go before
// digits 8, 12, 16 and 20, which gives groups of 8, 4, 4, 4 and 12 hex digits.
std::string DesktopPlugin::advertisingId() {
    auto& store = engine::Store::instance();
    std::string id = store.getString(kAdsIdKey, "");
    if (!id.empty()) return id;
    std::random_device device;
    std::uniform_int_distribution<int> hex(0, 15);
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
        id += "0123456789abcdef"[hex(device)];
    }
    store.setString(kAdsIdKey, id);
    return id;
}

void DesktopPlugin::getAdsIdentify() {
    mygame::plugin::Android::sendMessage("GameHelper", "HandleGetAdsIdentify", advertisingId());
}

void DesktopPlugin::configAppOpenAd(int type, int showAt, int showFirst, int secondsBetween, const std::string& unitId) {
    note("configAppOpenAd type=" + std::to_string(type) + " showat=" + std::to_string(showAt) +
         " first=" + std::to_string(showFirst) + " deltime=" + std::to_string(secondsBetween) + " id=" + unitId);
    openType_ = type;
    openShowAt_ = showAt;
    openSecondsBetween_ = secondsBetween;
}

void DesktopPlugin::setRemoveAds4OpenAds(int flag) {
    note("setRemoveAds4OpenAds " + std::to_string(flag));
    // Only 1 has an effect; another value does not bring the ads back.
    if (flag == 1) openAdsRemoved_ = true;
}

// Shows the plug-in's own ad if the type and show-at setting allow it, enough time has passed and
// one is loaded; otherwise the bridge is told of the return. With 30 seconds between ads, a return
// 25 seconds after the last own ad goes to the bridge. The first own ad has no earlier show to
// wait for.
void DesktopPlugin::returnToFront() {
    note("returnToFront");
    if (openAdsRemoved_ || !allowShowOpen_) return;
    const bool ownAd = (openType_ == 0 || openType_ == 2 || openType_ == 4) && openShowAt_ > 0;
    if (ownAd) {
        const int64_t now = mygame::plugin::Android::TimeUtil::current().getElapsedMs();  // a simulated run's too
        const bool spaced = !lastOwnOpenShowMs_ || now - *lastOwnOpenShowMs_ >= int64_t(openSecondsBetween_) * 1000;
        if (spaced && isOpenAdLoaded()) {
            lastOwnOpenShowMs_ = now;
            showAppOpenAd(false);
            return;
        }
        // Asks for an ad for a later return; this one still goes to the bridge.
        if (!isOpenAdLoaded() && appOpenLoad) appOpenLoad();
    }
    mygame::plugin::Android::sendMessage("GameAdsHelperBridge", openType_ == 2 ? "showOpenAdsRe" : "showOpenAd",
                                         "return");
}
void DesktopPlugin::showAppOpenAd(bool firstOpen) {
    note(std::string("showAppOpenAd first=") + (firstOpen ? "1" : "0"));
    if (appOpenShow) appOpenShow(firstOpen);
}
void DesktopPlugin::ShowconsentCMP(bool test) { note(std::string("ShowconsentCMP test=") + (test ? "1" : "0")); }
void DesktopPlugin::appReview() { note("appReview"); }
void DesktopPlugin::vibrate(int amplitude, int length) {
    note("vibrate " + std::to_string(amplitude) + " " + std::to_string(length));
}
void DesktopPlugin::setupEnviromentNotify(const std::string& activityName, const std::string& icon) {
    note("setupEnviromentNotify " + activityName + " " + icon);
}
void DesktopPlugin::setupPushNotify(const std::string& data) { note("setupPushNotify " + data); }

// Turns the -1 of a failed read into 0, whereas systemMemorySize passes it on.
int DesktopPlugin::getFreeMem() { return std::max(0, meminfoMB("MemAvailable")); }

int DesktopPlugin::systemMemorySize() {
    return settings_.systemMemoryMB ? *settings_.systemMemoryMB : meminfoMB("MemTotal");
}

void DesktopPlugin::openUrl(const std::string& url) {
    note("openUrl " + url);
    // The SDK has checked the address; it still goes as one argument, never through a shell.
    if (!settings_.openLinks || !mygame::plugin::Android::GameHelper::isSafeLink(url)) return;
    std::string program = "xdg-open";
    // The argument array wants non-const pointers, hence the string's own buffer and the cast. The
    // closing null marks its end.
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // Returns the error number directly, with 0 for success, and looks the program up in PATH.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        engine::log::warn("desktop plugin: could not start xdg-open for " + url);
        return;
    }
    // Reap the opener when it ends, without holding up the game.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

// Wall-clock time since the epoch, which can jump when the system clock is changed.
int64_t DesktopPlugin::getTimeLocal() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The steady clock never runs backwards, but its starting point is arbitrary, so only differences
// between two readings mean anything.
int64_t DesktopPlugin::getElapsedMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace platform::desktop
