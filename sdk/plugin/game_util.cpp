/*
 * Holds the plug-in and clock pointers behind the two current() functions, with one built-in
 * object as the fallback for both. The choice is made on each call, so callers get a usable
 * reference before any install, and installing null brings the fallback back. The two slots are
 * independent, and neither owns its object: it must outlive its time in the slot.
 */
#include "sdk/plugin/game_util.h"

#include <chrono>

namespace mygame::plugin::Android {
namespace {

// Answers when no plug-in is installed: nothing loaded, nothing shown, the system clock.
class QuietPlugin final : public GameUtil, public TimeUtil {
public:
    std::string getCountryCode(bool) override { return ""; }
    std::string getLanguageCode() override { return ""; }
    void getAdsIdentify() override {}
    void configAppOpenAd(int, int, int, int, const std::string&) override {}
    void setRemoveAds4OpenAds(int) override {}
    void showAppOpenAd(bool) override {}
    bool isOpenAdLoaded() override { return false; }
    void setAllowShowOpen(bool) override {}
    void ShowconsentCMP(bool) override {}
    void appReview() override {}
    void vibrate(int, int) override {}
    int getFreeMem() override { return 0; }
    void setupEnviromentNotify(const std::string&, const std::string&) override {}
    void setupPushNotify(const std::string&) override {}
    int systemMemorySize() override { return 4096; }
    int graphicsMemorySize() override { return 1024; }
    bool isNetworkReachable() override { return true; }
    void openUrl(const std::string&) override {}
    int64_t getTimeLocal() override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
    // Steady time has no fixed relation to the calendar, so only differences between two readings
    // mean anything; do not mix them with getTimeLocal.
    int64_t getElapsedMs() override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

// Built on first use, so it can answer even calls made during static initialization.
QuietPlugin& quiet() {
    static QuietPlugin plugin;
    return plugin;
}
GameUtil* gInstalled = nullptr;
TimeUtil* gClock = nullptr;

}  // namespace

GameUtil& GameUtil::current() { return gInstalled ? *gInstalled : quiet(); }
void GameUtil::install(GameUtil* plugin) { gInstalled = plugin; }
TimeUtil& TimeUtil::current() { return gClock ? *gClock : quiet(); }
void TimeUtil::install(TimeUtil* clock) { gClock = clock; }

}  // namespace mygame::plugin::Android
