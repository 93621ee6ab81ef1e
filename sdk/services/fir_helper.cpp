#include "sdk/services/fir_helper.h"

#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "sdk/plugin/ads_process_cb.h"

namespace mygame::sdk {

FIRhelper* FIRhelper::Instance = nullptr;
std::vector<QueueLogFir> FIRhelper::listWaitLog;
int FIRhelper::isLogAdmobRevenueAppsFlyer = 1;
long long FIRhelper::AdmobRevenewDivide = 1000000000;
int FIRhelper::isFetchConfig = 0;
std::function<void(const RemoteValues&)> FIRhelper::adsRemoteConfig;
engine::Event<> FIRhelper::CBGetConfig;

AnalyticsSink* AnalyticsSinks::service = nullptr;
AnalyticsSink* AnalyticsSinks::engine = nullptr;
AttributionSink* AnalyticsSinks::attribution = nullptr;

namespace {

void send(AnalyticsSink* sink, const std::string& name, const EventParams& params) {
    if (sink) sink->logEvent(name, params);
}

}  // namespace

void FIRhelper::logEvent(const std::string& name) { logEvent(name, {}); }

void FIRhelper::logEvent(const std::string& name, const EventParams& params) {
    if (Instance && Instance->statusInitFir == 1) {
        send(AnalyticsSinks::service, name, params);
        engine::log::info((params.empty() ? "mysdk: fir log1 event=" : "mysdk: fir log2 event=") + name);
    } else {
        listWaitLog.push_back({name, params, !params.empty()});
        engine::log::info("mysdk: fir memlog=" + name);
    }
    send(AnalyticsSinks::engine, name, params);
}

void FIRhelper::awake() {
    if (Instance) return;
    Instance = this;
    auto& store = engine::Store::instance();
    gcm_id = store.getString("get_gcm_id", "");
    isLogAdmobRevenueAppsFlyer = store.getInt("is_log_admob_va2af", 1);
    AdmobRevenewDivide = store.getInt("ad_va_divide", 1000000000);
    send(AnalyticsSinks::engine, "Login", {});
    listWaitLog.clear();
    checkOvertimePromoClick();
}

void FIRhelper::start() {
    if (Instance != this) return;
    engine::log::info("mysdk: fir Start 0");
    if (!AnalyticsSinks::service) {
        engine::log::info("mysdk: fir no analytics service in this run");
        return;
    }
    // The answer may come from the service's thread; the state is the main thread's.
    AnalyticsSinks::service->checkDependencies([](bool available) {
        AdsProcessCB::Enqueue([available] {
            if (!Instance) return;
            if (available) Instance->InitializeFirebase();
            else engine::log::info("mysdk: fir Could not resolve all Firebase dependencies");
        });
    });
}

void FIRhelper::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void FIRhelper::InitializeFirebase() {
    engine::log::info("mysdk: firHelper InitializeFirebase");
    statusInitFir = 1;
    send(AnalyticsSinks::service, "login", {});
    std::vector<QueueLogFir> waiting;
    waiting.swap(listWaitLog);
    for (const auto& item : waiting) {
        send(AnalyticsSinks::service, item.nameevent, item.memdic);
        engine::log::info((item.hasParams ? "mysdk: fir log21 event=" : "mysdk: fir log11 event=") + item.nameevent);
    }
}

void FIRhelper::parserConfig(const RemoteValues& values) {
    engine::log::info("mysdk: parserConfig0");
    isFetchConfig = 1;
    if (adsRemoteConfig) adsRemoteConfig(values);
    parserPromo(values);
    parserMoregame(values);
    engine::log::info("mysdk: parserConfig1");
    CBGetConfig.invoke();
}

}  // namespace mygame::sdk
