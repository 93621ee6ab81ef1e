#pragma once
// The SDK's gateway to the remote-configuration and analytics services. Start-up: the
// dependency check (answered off the main thread and handed back to it), initialisation (queued
// events sent in order), one fetch of the remote values per run and, once they are active, the
// parsers in their fixed order on the main thread. Events logged before initialisation wait in
// memory; every event is mirrored to the engine's analytics. Ad revenue becomes "ad_impression"
// events and a running total that sends "Daily_Ads_Revenue" at its threshold. A fetch that
// fails, is cancelled or throttled parses nothing: the values the last run stored stay in force.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "sdk/services/analytics_sink.h"
#include "sdk/services/promo_game_ob.h"
#include "sdk/services/remote_config_service.h"
#include "sdk/services/remote_values.h"

namespace mygame::sdk {

struct QueueLogFir {
    std::string nameevent;
    EventParams memdic;
    bool hasParams = false;
};

class FIRhelper : public engine::Component {
public:
    static FIRhelper* Instance;
    static std::vector<QueueLogFir> listWaitLog;
    static int isLogAdmobRevenueAppsFlyer;
    static long long AdmobRevenewDivide;
    static int isFetchConfig;
    static int dependencyStatus;
    static constexpr float ValueDailyAdRevenew = 0.003f;
    static constexpr double kRegionCheckDelaySeconds = 30;
    // Applies the ads policy of a remote delivery: set by the ads orchestrator (a layer above).
    static std::function<void(const RemoteValues&)> adsRemoteConfig;
    // Takes the in-house open-ad list of a delivery (after the promotion and update values): set
    // by the ads orchestrator, which owns the in-house open ad.
    static std::function<void(const RemoteValues&)> openAdsRemoteConfig;
    // Switches every ad off for this run (true) or on again: set by the ads orchestrator.
    static std::function<void(bool blocked)> adsRegionBlocked;

    int statusInitFir = 0;
    std::string gcm_id;

    static void logEvent(const std::string& name);
    static void logEvent(const std::string& name, const EventParams& params);

    // AdMob revenue; typeAds 0 banner, 1 interstitial, 2 rewarded, 3 app-open.
    static void logEventAdsPaidAdmob(int typeAds, const std::string& adunitId, int precisionType,
                                     const std::string& currencyCode, int64_t valueMicros);
    static void logEventAdsPaidMax(const std::string& adUnitId, const std::string& adUnitIdentifier,
                                   const std::string& adSource, const std::string& adformat, double revenue,
                                   const std::string& countrycode, const std::string& netplacement);

    // The remote value once remote values have been fetched and it is not empty, else `def`.
    static std::string FirConfigGet(const std::string& key, const std::string& def);
    static int64_t FirConfigGet(const std::string& key, int64_t def);
    static double FirConfigGet(const std::string& key, double def);

    // CBGetconfig: told after every delivery's parsers have run.
    static int subscribeGetconfig(std::function<void()> listener);
    static void unsubscribeGetconfig(int id);

    void awake() override;
    void start() override;
    void onDestroy() override;
    // The service reported its dependencies available: send what waited, fetch the values.
    void InitializeFirebase();
    // Runs every remote parser over `values` in order; main thread only.
    static void parserConfig(const RemoteValues& values);

    // Cross-promotion (fir_helper_promo.cpp). The app in use lives for the run.
    static std::optional<PromoGameOb> gamePromoCurr;
    // Merges the remote list ("cf_game_promo_android") into the stored one, then chooses.
    static void parserPromo(const RemoteValues& values);
    // Stores the remote more-games list ("cf_more_game_android") when its id is new.
    static void parserMoregame(const RemoteValues& values);
    // The app to promote: the one in use, else the next that is neither resting after a click
    // nor installed; none when there is none.
    static std::optional<PromoGameOb> getGamePromo();
    // The app after the one in use (the button's change every 90 seconds).
    static std::optional<PromoGameOb> nextGamePromo();
    // The first such app whose first icon is in the cache.
    static std::optional<PromoGameOb> getGameHasIcon();
    // Up to `count` such apps from the row's rotation position on; the position advances.
    static std::vector<PromoGameOb> getListGamePromo(int count);
    // Rests the app for 24 hours, logs "click_promo" and opens its link or store page.
    static void onClickPromoGame(const PromoGameOb& game);
    // Forgets clicks older than 24 hours.
    static void checkOvertimePromoClick();
    // Fetches the icons not yet cached, of every app or (pkg not "") of that one.
    static void downLoadIconPromoGame(const std::vector<PromoGameOb>& list, const std::string& pkg);
    // The update prompt's remote object "cf_game_update_android", stored, then checked.
    static void parserUpdateGame(const RemoteValues& values);
    // The SDK flags copied from remote values into the store.
    static void parserCfGame(const RemoteValues& values);
    // No ads where they may not be shown; the game keeps running. Reads the stored country.
    static void checkRegion();

private:
    static void logEventAdsPaid(const EventParams& params, float total);
    void onFetched(FetchStatus status);
    static std::map<int, std::function<void()>> getconfigListeners_;
    static int nextListenerId_;
};

// The game flags of the remote values, stored for the game to read.
struct FIRParserOtherConfig {
    static void parserInGameConfig(const RemoteValues& values);
};

}  // namespace mygame::sdk
