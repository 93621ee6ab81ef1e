#pragma once
// The SDK's gateway to the analytics service: named events, queued in memory until the service
// is ready and mirrored to the engine's own analytics.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/event.h"
#include "sdk/services/analytics_sink.h"
#include "sdk/services/promo_game_ob.h"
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
    // Applies the ads policy of a remote delivery: set by the ads orchestrator (a layer above).
    static std::function<void(const RemoteValues&)> adsRemoteConfig;
    // Raised once a remote configuration has been parsed.
    static engine::Event<> CBGetConfig;

    int statusInitFir = 0;
    std::string gcm_id;

    static void logEvent(const std::string& name);
    static void logEvent(const std::string& name, const EventParams& params);

    void awake() override;
    void start() override;
    void onDestroy() override;
    // The service reported its dependencies available: send what waited.
    void InitializeFirebase();
    // Hands the fetched remote values to the parsers: the ads policy first, then region selection.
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
};

}  // namespace mygame::sdk
