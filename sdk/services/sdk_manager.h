#pragma once
// The SDK's central component: launch count, new-day detection and the waiting overlay shown
// around interstitials. It survives scene loads.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "sdk/services/more_game_ob.h"

namespace mygame::sdk {

class SDKManager : public engine::Component {
public:
    static SDKManager* Instance;
    static constexpr int kAppVersion = 26;

    engine::GameObject* PopupShowFirstAds = nullptr;  // the waiting overlay; second child: "wait for the ad"
    int isShowWaitShowfull = 0;  // frames left before the interstitial overlay hides itself
    bool flagNewDay = false;
    int counSessionGame = 0;
    int totalTimePlayGame = 0;  // seconds
    int mediaType = 10;
    std::string mediaCampain;
    int timeWhenGetOnline = -1;
    int timeOnline = -1;
    int statusCheckFollowPlay = 0;

    void awake() override;
    // Sends the attribution service this run's retention event.
    void start() override;
    void update() override;
    void onDestroy() override;

    bool isNewDay();
    // The more-games list (sdk_manager_more_games.cpp): stored as JSON under
    // "my_more_game_data_mem", its icons fetched into the cache; read back (the old text form too).
    static void saveMoreGame(const std::vector<MoreGameOb>& games);
    static std::vector<MoreGameOb> loadMoreGame();
    void showWait4ShowFull();
    void showWaitCommon();
    void closeWaitShowFull();

private:
    void showOverlay(bool withWaitChild);
    void hideOverlay();
};

}  // namespace mygame::sdk
