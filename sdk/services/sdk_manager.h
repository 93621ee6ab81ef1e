#pragma once
// The SDK's central component: launch count, new-day detection, the splash at start-up, the
// first-open wait for an app-open ad and the waiting overlays. It survives scene loads.
//
// Game time is paused through holds (engine::TimeHold), never by writing the time scale:
// - `pauseForAd()` holds while an app-open ad or the first-open show is on screen; the ad's end
//   (`resumeFromAd()`) or the pause guard releases it. The guard: once the hold has lasted
//   `kPauseGuardSeconds` of real time, a press on the screen resumes the game, so an ad that never
//   reports its end cannot keep the game still.
// - the first-open wait holds for one real second while its overlay shows before the
//   interstitial-based show, and every exit of `doShowFirst` releases that hold.
// The first-open wait ends by a show, by its time running out, by an earlier interstitial, by
// the start of play, or at start when ads are removed or app-open ads are not due.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/event.h"
#include "sdk/services/more_game_ob.h"

namespace mygame::sdk {

class SplashLoadingCtr;

// What the central component asks of the ads side, which lives in a module above this one: the
// ads orchestrator installs these when it wakes and clears them when it goes. Empty: there is no
// orchestrator, and the first-open wait does nothing.
struct FirstOpenAds {
    // The open-ad values of the record in force.
    struct Record {
        int showType = 0;         // OpenAdShowtype
        int timeWaitSeconds = 0;  // OpenAdTimeWaitShowFirst
        int showFirstOpen = 0;    // OpenAdIsShowFirstOpen
    };
    std::function<bool()> adsRemoved;               // AdsHelper::isRemoveAds(0)
    std::function<int(bool isShowFirst)> isShowOpenAds;
    std::function<std::optional<Record>()> record;  // none without a record in force
    std::function<bool()> interstitialShown;        // an interstitial has shown in this run
    std::function<bool()> interstitialReady;        // isFull4Show(true, true, true)
    std::function<bool()> showAppOpenAdFirst;       // GameHelper: true when an ad is being shown
    // The SDK's event log at start: the login event, then the entries a last run left unsent.
    std::function<void()> logLogin, pushMemLog;
    bool installed() const { return static_cast<bool>(record); }
};

class SDKManager : public engine::Component {
public:
    static SDKManager* Instance;
    static FirstOpenAds ads;
    static constexpr int kAppVersion = 26;
    static constexpr float kPauseGuardSeconds = 200.f / 60;  // a phone's 200 frames
    static constexpr float kWaitOverlaySeconds = 1.5f;        // a phone's 90 frames
    static constexpr float kFirstOpenCheckSeconds = 0.5f;
    static constexpr float kOverlayBeforeShowSeconds = 1.f;

    // Set in the scene.
    bool isDisableLog = false;
    // 0: no splash; 1: the splash at start-up; other: the game calls onSplashFinishLoding.
    int flagShowSplashLoading = 1;
    engine::GameObject* CanvasLoading = nullptr;      // the splash goes under it
    engine::GameObject* PopupShowFirstAds = nullptr;  // the waiting overlay; second child: "wait for the ad"

    // Raised with true when an ad pauses the game and false when it resumes it.
    engine::Event<bool> CBPauseGame;
    // Raised when the first loading has finished.
    engine::Event<> CBFinishloadDing;

    SplashLoadingCtr* splashLoadingCtr = nullptr;
    float isShowWaitShowfull = 0;  // real seconds before the interstitial overlay hides itself
    bool flagNewDay = false;
    int counSessionGame = 0;
    int totalTimePlayGame = 0;  // seconds
    int mediaType = 10;
    std::string mediaCampain;
    int timeWhenGetOnline = -1;
    int timeOnline = -1;
    int statusCheckFollowPlay = 0;
    float duarationPlayLv = 0;
    bool isAllowShowFirstOpen = true;
    bool isAdsShowFirsted = true;
    float tcheckFirstShow = 0;  // seconds waited for the first-open ad; 10000 once the wait is over
    float tpreCheck = 0;
    int stateShowFirstAds = 0;  // 1 while the overlay shows before the interstitial-based show
    float timeCount4ShowFirstAds = 0;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    // The app went to the background (true) or came back (false): the window's focus.
    void onApplicationPause(bool paused) override;

    bool isNewDay();
    // The more-games list (sdk_manager_more_games.cpp): stored as JSON under
    // "my_more_game_data_mem", its icons fetched into the cache; read back (the old text form too).
    static void saveMoreGame(const std::vector<MoreGameOb>& games);
    static std::vector<MoreGameOb> loadMoreGame();

    void showWait4ShowFull();
    void showWaitCommon();
    void closeWaitShowFull();

    // Tries the first-open advertisement now; true when one is being shown.
    bool doShowFirst(bool isSetAllowShowFirst, bool isAllow);
    // The plug-in's app-open ad opened: the wait is over and no first-open show follows.
    void onFirstAdShow();
    void onSplashFinishLoding();
    // The player has started playing: an app-open ad no longer interrupts the first level.
    void onPlayStarted();

    // An ad is on screen: the game stands still until `resumeFromAd` or the pause guard.
    void pauseForAd();
    // The ad has ended: the game runs again (a second report of the end changes nothing).
    void resumeFromAd();
    bool pausedForAd() const { return adPause_.held(); }
    bool firstOpenWaitOver() const { return tcheckFirstShow >= kWaitOver; }

private:
    static constexpr float kWaitOver = 10000;

    void endFirstOpenWait() { tcheckFirstShow = kWaitOver; }
    void stepFirstOpenWait(float dt, float unscaledDt);
    void checkFirstOpen(const FirstOpenAds::Record& record, bool atEnd);
    void stepPauseGuard(float unscaledDt);
    engine::Co loginLog();
    void showOverlay(bool withWaitChild);
    void hideOverlay();

    engine::TimeHold adPause_;
    engine::TimeHold overlayPause_;  // the second of overlay before the interstitial-based show
    float pauseGuardSeconds_ = 0;
    bool retentionSent_ = false;
};

}  // namespace mygame::sdk
