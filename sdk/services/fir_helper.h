#pragma once
// The SDK's gateway to the analytics service: named events, queued in memory until the service
// is ready and mirrored to the engine's own analytics.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "sdk/services/analytics_sink.h"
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
};

}  // namespace mygame::sdk
