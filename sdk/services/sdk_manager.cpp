/*
 * Runs the start-up of the SDK and arbitrates the first app-open advertisement. awake() claims the
 * singleton and reads the stored counters, start() opens the splash or finishes loading at once,
 * and update() advances the timers. The wait for an ad is held in tcheckFirstShow:
 * stepFirstOpenWait() counts it up and checkFirstOpen() picks the moment, while doShowFirst()
 * makes the attempt. Pauses go through two separate holds, one for the overlay before an ad and
 * one for the ad itself, so that one can take over from the other without the game running in
 * between.
 */
#include "sdk/services/sdk_manager.h"

#include <ctime>

#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/storage/store.h"
#include "sdk/plugin/game_helper.h"
#include "sdk/plugin/game_util.h"
#include "sdk/services/adjust_helper.h"
#include "sdk/services/game_res.h"
#include "sdk/services/more_game_icons.h"
#include "sdk/services/splash_loading_ctr.h"

namespace mygame::sdk {

SDKManager* SDKManager::Instance = nullptr;
FirstOpenAds SDKManager::ads;

namespace {

constexpr float kPlugInAdOnlyAfterSeconds = 12;  // type 2: an interstitial may stand in from then on

struct LocalDate {
    int day, month, year;
};

// The device's local calendar date, with the tm fields shifted to plain numbers: tm_mon 0 becomes
// month 1, and tm_year 125 becomes 2025.
LocalDate today() {
    std::time_t seconds = static_cast<std::time_t>(plugin::Android::GameHelper::CurrentTimeMilisReal() / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

const char* boolText(bool b) { return b ? "True" : "False"; }

// Show types served by the plug-in's own app-open ad; checkFirstOpen() handles the others through
// an interstitial.
bool isPlugInOpenAdType(int t) { return t == 0 || t == 2 || t == 4; }

}  // namespace

// A second instance destroys its own object and leaves before touching the store, so a launch is
// counted once even when a scene brings another manager.
void SDKManager::awake() {
    engine::log::setErrorsOnly(isDisableLog);
    if (Instance && Instance != this) {
        world().destroy(&gameObject());
        return;
    }
    Instance = this;
    auto& store = engine::Store::instance();
    counSessionGame = store.getInt("mem_gl_count_play", 0) + 1;
    store.setInt("mem_gl_count_play", counSessionGame);
    // Written on the first launch only, so later builds can still read which version was
    // installed.
    if (counSessionGame == 1) store.setInt("mem_ver_app_ins", kAppVersion);
    engine::log::info("mysdk: ver app install=" + std::to_string(store.getInt("mem_ver_app_ins", -1)));
    mediaType = store.getInt("mem_mediatype", 10);
    mediaCampain = store.getString("mem_mediacampain", "");
    totalTimePlayGame = store.getInt("mem_tot_tim_gpla", 0);
    GameRes::raiseLevelCommon(store.getInt("game_res_level", 1));
    splashLoadingCtr = nullptr;
    adPause_.release();
    overlayPause_.release();
    CBPauseGame.removeAllListeners();
    isAllowShowFirstOpen = isAdsShowFirsted = true;
    timeWhenGetOnline = timeOnline = -1;
    // isNewDay() stores today's date as it answers, so the result is kept here for start(); a
    // second call on the same day would return false.
    flagNewDay = isNewDay();
    statusCheckFollowPlay = store.getInt("mem_status_play", 0);
    world().dontDestroyOnLoad(&gameObject());
}

void SDKManager::onDestroy() {
    // A destroyed duplicate must not clear the pointer to the manager that is still in use.
    if (Instance == this) Instance = nullptr;
}

// Any date other than the stored one is a new day: a stored date ahead of today (the clock was
// set ahead, then back) would otherwise hold back every daily reset until that date came.
bool SDKManager::isNewDay() {
    // The -1 defaults match no date, so a first launch counts as a new day.
    auto& store = engine::Store::instance();
    int year = store.getInt("mem_year_4new", -1);
    int month = store.getInt("mem_month_4new", -1);
    int day = store.getInt("mem_day_4new", -1);
    LocalDate now = today();
    if (year == now.year && month == now.month && day == now.day) return false;
    engine::log::info("mysdk: SdkManager new day");
    store.setInt("mem_day_4new", now.day);
    store.setInt("mem_month_4new", now.month);
    store.setInt("mem_year_4new", now.year);
    return true;
}

void SDKManager::start() {
    if (Instance != this) return;
    // The device's identifier is not logged: logs leave the device in bug reports.
    engine::log::info("mysdk: sdkmanager Start");
    // Removed ads, or an answer of 0 or 1, end the wait before it begins; with another answer it
    // keeps running and update() does the checks.
    if (ads.installed()) {
        if (ads.adsRemoved()) {
            engine::log::info("mysdk: sdkmanager removeads not show first");
            endFirstOpenWait();
        } else if (int answer = ads.isShowOpenAds(true); answer == 0 || answer == 1) {
            engine::log::info("mysdk: sdkmanager isshowopen=" + std::to_string(answer));
            endFirstOpenWait();
        }
    }
    if (flagShowSplashLoading == 0) {
        onSplashFinishLoding();
    } else if (flagShowSplashLoading == 1) {
        splashLoadingCtr = SplashLoadingCtr::create(world(), CanvasLoading);
        if (splashLoadingCtr) splashLoadingCtr->showLoading(3, 0, 2);
        else onSplashFinishLoding();  // no splash content: loading is over at once
    } else {
        engine::log::info(
            "mysdk: sdkmanager let call when finish loading onSplashFinishLoding !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
    }
    startCoroutine(loginLog());
    fetchMoreGameIcons(loadMoreGame());
    // flagNewDay stays true for the whole run, so retentionSent_ is what limits the event to one.
    if (flagNewDay && !retentionSent_) {
        engine::log::info("mysdk: Adjust Helper log retention");
        retentionSent_ = true;
        AdjustHelper::LogEvent(AdjustEventName::Retention);
    }
    plugin::Android::GameUtil::current().ShowconsentCMP(false);
}

// Login goes out about 2 seconds after the start and the unsent entries about 5 seconds later.
// Each callback is tested after its delay, because the ads side can clear them in the meantime.
engine::Co SDKManager::loginLog() {
    co_await engine::waitReal(0.05f);
    co_await engine::waitReal(2);
    if (ads.logLogin) ads.logLogin();
    co_await engine::waitReal(5);
    if (ads.pushMemLog) ads.pushMemLog();
}

// Listeners hear that loading is over before the first ad attempt. With a record whose
// showFirstOpen is not 2, this attempt is the only one made here: clearing isAllowShowFirstOpen
// stops the timed checks in stepFirstOpenWait().
void SDKManager::onSplashFinishLoding() {
    CBFinishloadDing.invoke();
    doShowFirst(false, false);
    if (!ads.installed()) return;
    if (auto record = ads.record(); record && record->showFirstOpen != 2) isAllowShowFirstOpen = false;
}

void SDKManager::onPlayStarted() {
    if (firstOpenWaitOver()) return;
    engine::log::info("mysdk: sdkmanager play started, first open wait over");
    endFirstOpenWait();
}

bool SDKManager::doShowFirst(bool isSetAllowShowFirst, bool isAllow) {
    engine::log::info(std::string("mysdk: doShowFirst isSetAllowShowFirst=") + boolText(isSetAllowShowFirst) +
                      ", isAllow=" + boolText(isAllow) + ", isAdsShowFirsted=" + boolText(isAdsShowFirsted));
    // Every way out gives back the wait's own pause: a first-open ad that has already shown, an
    // interstitial before it, or no ad to show must not leave the game standing still.
    auto endOverlayPause = [this] {
        if (!overlayPause_.held()) return;
        overlayPause_.release();
        hideOverlay();
    };
    if (!isAdsShowFirsted) {
        endOverlayPause();
        return false;
    }
    if (ads.installed() && ads.interstitialShown()) {
        endOverlayPause();
        hideOverlay();
        return false;
    }
    if (isSetAllowShowFirst) isAllowShowFirstOpen = isAllow;
    if (ads.showAppOpenAdFirst && ads.showAppOpenAdFirst()) {
        engine::log::info("mysdk: doShowFirst show");
        // The wait ends before the pause starts, and the ad's hold is taken before the overlay's
        // is released; the other order would leave a moment with no hold on game time.
        endFirstOpenWait();
        pauseForAd();
        overlayPause_.release();  // the ad's own hold carries on
        return true;
    }
    engine::log::info("mysdk: doShowFirst not show");
    endOverlayPause();
    hideOverlay();
    return false;
}

void SDKManager::onFirstAdShow() {
    endFirstOpenWait();
    isAdsShowFirsted = false;
}

void SDKManager::pauseForAd() {
    // The guard's clock restarts only for a new hold, so a repeated report of the same ad does not
    // postpone the player's way out.
    if (!adPause_.held()) pauseGuardSeconds_ = 0;
    adPause_.take(world().time());
    CBPauseGame.invoke(true);
}

void SDKManager::resumeFromAd() {
    if (!adPause_.held()) return;
    // Released before the event, so listeners that ask pausedForAd() already get false.
    adPause_.release();
    CBPauseGame.invoke(false);
}

void SDKManager::update() {
    const engine::Time& time = world().time();
    const float dt = time.deltaTime, unscaledDt = time.unscaledDeltaTime;
    if (statusCheckFollowPlay == 1 && !time.paused()) duarationPlayLv += unscaledDt;
    stepFirstOpenWait(dt, unscaledDt);
    if (stateShowFirstAds == 1) {
        // Real time is needed here, since the overlay's own hold has stopped game time and a
        // scaled count would never reach the end.
        timeCount4ShowFirstAds += unscaledDt;
        if (timeCount4ShowFirstAds >= kOverlayBeforeShowSeconds) {
            stateShowFirstAds = 0;
            doShowFirst(false, false);
        }
    }
    stepPauseGuard(unscaledDt);
    if (isShowWaitShowfull > 0) {
        isShowWaitShowfull -= unscaledDt;
        if (isShowWaitShowfull <= 0) {
            isShowWaitShowfull = 0;
            hideOverlay();
        }
    }
}

// Counts the wait and checks for an ad every kFirstOpenCheckSeconds, plus once on the frame that
// reaches the limit. With a limit of 5, a step from 4.99 to 5.01 sets atEnd; the next frame leaves
// at the top, so that last check happens once. Time also counts while isAllowShowFirstOpen is
// false, as during the splash.
void SDKManager::stepFirstOpenWait(float dt, float unscaledDt) {
    if (!ads.installed() || firstOpenWaitOver()) return;
    const std::optional<FirstOpenAds::Record> record = ads.record();
    if (!record || tcheckFirstShow >= static_cast<float>(record->timeWaitSeconds)) return;
    tcheckFirstShow += world().time().paused() ? unscaledDt : dt;
    if (ads.interstitialShown()) {
        endFirstOpenWait();
        return;
    }
    const bool atEnd = tcheckFirstShow >= static_cast<float>(record->timeWaitSeconds);
    if (!atEnd && tcheckFirstShow - tpreCheck < kFirstOpenCheckSeconds) return;
    tpreCheck = tcheckFirstShow;
    if (isAllowShowFirstOpen) checkFirstOpen(*record, atEnd);
}

// Types 0, 2 and 4 show as soon as the plug-in's ad is loaded. Type 2 also accepts a ready
// interstitial from 12 seconds on, and makes a last attempt at the end of the wait. The remaining
// types need a ready interstitial, which first gets a second of overlay; type 3 alone also tries
// at the end without one.
void SDKManager::checkFirstOpen(const FirstOpenAds::Record& record, bool atEnd) {
    const int t = record.showType;
    auto showNow = [this] {
        // Ended first, so an attempt that shows nothing is not repeated on the next check.
        endFirstOpenWait();
        doShowFirst(false, false);
    };
    if (isPlugInOpenAdType(t)) {
        if (plugin::Android::GameHelper::Instance && plugin::Android::GameUtil::current().isOpenAdLoaded()) showNow();
        else if (atEnd && t == 2 && !ads.interstitialShown()) showNow();
        else if (!atEnd && t == 2 && tcheckFirstShow >= kPlugInAdOnlyAfterSeconds && ads.interstitialReady()) showNow();
        return;
    }
    if (ads.interstitialReady()) {
        endFirstOpenWait();
        // From here update() counts the overlay's second and then calls doShowFirst(), which gives
        // the hold back.
        stateShowFirstAds = 1;
        showOverlay(true);
        overlayPause_.take(world().time());
        timeCount4ShowFirstAds = 0;
        engine::log::info("mysdk: sdkmanager wait show first ok");
    } else if (atEnd && t == 3) {
        showNow();
    }
}

// An ad that never reports its end leaves the game still only until the player presses the
// screen after the guard's time, counted in real seconds whatever the frame rate.
void SDKManager::stepPauseGuard(float unscaledDt) {
    if (!adPause_.held() || !world().time().paused()) return;
    pauseGuardSeconds_ += unscaledDt;
    if (pauseGuardSeconds_ >= kPauseGuardSeconds && world().input().anyPointerHeld()) {
        engine::log::info("mysdk: sdkmanager pause guard resumes the game");
        hideOverlay();
        resumeFromAd();
    }
}

void SDKManager::onApplicationPause(bool paused) {
    engine::log::info(std::string("mysdk: sdkmanager OnApplicationPause=") + boolText(paused));
    closeWaitShowFull();
}

void SDKManager::showOverlay(bool withWaitChild) {
    if (!PopupShowFirstAds) return;
    PopupShowFirstAds->setActive(true);
    engine::Transform& t = PopupShowFirstAds->transform();
    // An overlay with fewer than two children has no waiting text to switch.
    if (t.childCount() > 1) t.child(1)->gameObject().setActive(withWaitChild);
}

void SDKManager::hideOverlay() {
    if (PopupShowFirstAds) PopupShowFirstAds->setActive(false);
}

void SDKManager::showWait4ShowFull() {
    isShowWaitShowfull = kWaitOverlaySeconds;
    showOverlay(true);
}

// Starts no countdown, so this overlay stays until something else hides it.
void SDKManager::showWaitCommon() { showOverlay(false); }

void SDKManager::closeWaitShowFull() {
    // Without a running countdown the overlay belongs to another user, such as the first-open
    // show, and going to the background must leave it alone.
    if (isShowWaitShowfull <= 0) return;
    isShowWaitShowfull = 0;
    hideOverlay();
}

}  // namespace mygame::sdk
