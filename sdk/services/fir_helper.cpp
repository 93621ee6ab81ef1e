/*
 * Carries events out to the analytics sinks and remote values in to the parsers. Control runs from
 * awake() through start(), the dependency answer, InitializeFirebase(), the fetch, onFetched() and
 * activation to parserConfig(), the service's answers passing through AdsProcessCB::Enqueue before
 * they touch state. Statics such as the waiting queue and the listener map outlive the component,
 * while Instance marks the one in charge, so queued callbacks test it again before using it.
 * parserConfig() is static and needs no component.
 */
#include "sdk/services/fir_helper.h"

#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "sdk/plugin/ads_process_cb.h"
#include "sdk/plugin/game_helper.h"
#include "sdk/services/update_prompt.h"

namespace mygame::sdk {

FIRhelper* FIRhelper::Instance = nullptr;
std::vector<QueueLogFir> FIRhelper::listWaitLog;
int FIRhelper::isLogAdmobRevenueAppsFlyer = 1;
long long FIRhelper::AdmobRevenewDivide = 1000000000;
int FIRhelper::isFetchConfig = 0;
int FIRhelper::dependencyStatus = 7;
std::function<void(const RemoteValues&)> FIRhelper::adsRemoteConfig;
std::function<void(const RemoteValues&)> FIRhelper::openAdsRemoteConfig;
std::function<void(bool)> FIRhelper::adsRegionBlocked;
std::map<int, std::function<void()>> FIRhelper::getconfigListeners_;
// Incremented before use on subscribing, so the first id handed out is 1.
int FIRhelper::nextListenerId_ = 0;

AnalyticsSink* AnalyticsSinks::service = nullptr;
AnalyticsSink* AnalyticsSinks::engine = nullptr;
AttributionSink* AnalyticsSinks::attribution = nullptr;

namespace {

constexpr long long kDefaultAdmobDivide = 1000000000;
constexpr int kDependenciesAvailable = 0;
constexpr int kDependenciesMissing = 1;

void send(AnalyticsSink* sink, const std::string& name, const EventParams& params) {
    if (sink) sink->logEvent(name, params);
}

// The service's values as the parsers read them.
RemoteValues serviceValues() {
    // The service is looked up on every read instead of being captured; with none set, every key
    // reads as empty.
    return [](const std::string& key) {
        return RemoteConfigService::current ? RemoteConfigService::current->getValue(key) : std::string();
    };
}

// The remote number under `key` when it reads whole, else `def`.
template <class T, class Read>
T remoteNumber(const std::string& key, T def, Read read) {
    // The whole text must be consumed: as an integer "12" is 12, but "12.5" stops after two of its
    // four characters and yields the default. Text that is no number or is out of range makes the
    // reader throw, with the same result.
    std::string text = FIRhelper::FirConfigGet(key, std::string());
    if (text.empty()) return def;
    try {
        size_t used = 0;
        T value = read(text, &used);
        return used == text.size() ? value : def;
    } catch (const std::exception&) {
        return def;
    }
}

}  // namespace

void FIRhelper::logEvent(const std::string& name) { logEvent(name, {}); }

void FIRhelper::logEvent(const std::string& name, const EventParams& params) {
    if (Instance && Instance->statusInitFir == 1) {
        send(AnalyticsSinks::service, name, params);
        engine::log::info((params.empty() ? "mysdk: fir log1 event=" : "mysdk: fir log2 event=") + name);
    } else {
        // Only the service's copy waits; the engine's sink is sent the event below at once, which
        // is why the later flush goes to the service alone.
        listWaitLog.push_back({name, params, !params.empty()});
        engine::log::info("mysdk: fir memlog=" + name);
    }
    send(AnalyticsSinks::engine, name, params);
}

void FIRhelper::awake() {
    // A second component leaves the shared state alone; start() and onDestroy() make the matching
    // test.
    if (Instance) return;
    Instance = this;
    auto& store = engine::Store::instance();
    gcm_id = store.getString("get_gcm_id", "");
    isLogAdmobRevenueAppsFlyer = store.getInt("is_log_admob_va2af", 1);
    int divide = store.getInt("ad_va_divide", static_cast<int>(kDefaultAdmobDivide));
    // The store holds an int, which has room for the default of 1000000000; a stored 0 or negative
    // number falls back to it, so the divisor stays positive.
    AdmobRevenewDivide = divide > 0 ? divide : kDefaultAdmobDivide;
    send(AnalyticsSinks::engine, "Login", {});
    listWaitLog.clear();
    checkOvertimePromoClick();
    // A country reported later gets its own check, again after the delay, beside the one start()
    // queues.
    plugin::Android::GameHelper::countryCodeReported = [] {
        AdsProcessCB::Enqueue(checkRegion, static_cast<float>(kRegionCheckDelaySeconds));
    };
}

void FIRhelper::start() {
    if (Instance != this) return;
    engine::log::info("mysdk: fir Start 0");
    AdsProcessCB::Enqueue(checkRegion, static_cast<float>(kRegionCheckDelaySeconds));
    // Runs on what earlier deliveries stored; parserUpdateGame() runs it again when this run
    // brings new values.
    UpdatePrompt::run(plugin::Android::GameHelper::CurrentTimeMilisReal());
    auto* service = RemoteConfigService::current;
    if (!service) {
        engine::log::info("mysdk: fir no remote-config service in this run");
        return;
    }
    // The answer may come from the service's thread; the state is the main thread's.
    service->checkDependencies([](bool available) {
        AdsProcessCB::Enqueue([available] {
            dependencyStatus = available ? kDependenciesAvailable : kDependenciesMissing;
            // The component may have been destroyed while this waited; the status is recorded even
            // then.
            if (!Instance) return;
            if (available) Instance->InitializeFirebase();
            else engine::log::info("mysdk: fir Could not resolve all Firebase dependencies: " + std::to_string(dependencyStatus));
        });
    });
}

void FIRhelper::onDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    plugin::Android::GameHelper::countryCodeReported = nullptr;
}

void FIRhelper::InitializeFirebase() {
    engine::log::info("mysdk: firHelper InitializeFirebase");
    // Set before the steps below, so events logged from now on go straight to the service and no
    // longer join the queue.
    statusInitFir = 1;
    if (AnalyticsSinks::service) AnalyticsSinks::service->setCollectionEnabled(true);
    auto* service = RemoteConfigService::current;
    service->subscribeMessaging(
        [](const std::string& token) {
            AdsProcessCB::Enqueue([token] {
                // The token is a credential of this install: say that it came, not what it is.
                engine::log::info("mysdk: fir push token received");
                auto& store = engine::Store::instance();
                store.setString("get_gcm_id", token);
                if (Instance) Instance->gcm_id = token;
                store.getInt("mem_send_gcm_ok", 0);
            });
        },
        [](const std::string& message) {
            AdsProcessCB::Enqueue([message] { engine::log::info("mysdk: fir push message=" + message); });
        });
    service->fetch(0, [](FetchStatus status) {
        AdsProcessCB::Enqueue([status] {
            if (Instance) Instance->onFetched(status);
        });
    });
    send(AnalyticsSinks::service, "login", {});
    std::vector<QueueLogFir> waiting;
    // Swapping empties the shared queue and leaves the loop a list that nothing else can alter
    // while it sends.
    waiting.swap(listWaitLog);
    for (const auto& item : waiting) {
        send(AnalyticsSinks::service, item.nameevent, item.memdic);
        engine::log::info((item.hasParams ? "mysdk: fir log21 event=" : "mysdk: fir log11 event=") + item.nameevent);
    }
}

void FIRhelper::onFetched(FetchStatus status) {
    auto* service = RemoteConfigService::current;
    // Nothing is parsed on this path, so isFetchConfig stays as it was and, after a failed first
    // fetch, FirConfigGet() keeps returning defaults.
    if (status != FetchStatus::Success || !service) {
        const char* why = status == FetchStatus::Cancelled ? "cancelled" : status == FetchStatus::Throttled ? "throttled" : "failed";
        engine::log::info(std::string("mysdk: fir Remote fetch ") + why + "; the stored values stay in force");
        return;
    }
    engine::log::info("mysdk: fir Remote data loaded and ready (last fetch time " +
                      std::to_string(service->lastFetchTimeMs()) + "-" +
                      std::to_string(plugin::Android::GameHelper::CurrentTimeMilisReal()) + ").");
    service->activate([](bool) {
        // Activation answers from the service's context; the parsers touch the main thread's state.
        AdsProcessCB::Enqueue([] { parserConfig(serviceValues()); });
    });
}

void FIRhelper::parserConfig(const RemoteValues& values) {
    engine::log::info("mysdk: parserConfig0");
    // Raised ahead of the parsers, because FirConfigGet() returns defaults until it is 1 and a
    // parser or listener may call it.
    isFetchConfig = 1;
    if (adsRemoteConfig) adsRemoteConfig(values);
    parserPromo(values);
    parserUpdateGame(values);
    if (openAdsRemoteConfig) openAdsRemoteConfig(values);
    parserMoregame(values);
    parserCfGame(values);
    FIRParserOtherConfig::parserInGameConfig(values);
    // A listener may unsubscribe while told.
    auto listeners = getconfigListeners_;
    // Called in id order, hence in order of subscription, from the copy: a listener removed by an
    // earlier one is still called in this pass.
    for (const auto& [id, listener] : listeners) listener();
    engine::log::info("mysdk: parserConfig1");
}

void FIRhelper::parserUpdateGame(const RemoteValues& values) {
    std::string text = values("cf_game_update_android");
    if (text.empty()) return;
    std::string why;
    if (!UpdatePrompt::storeRemote(text, &why)) {
        engine::log::info("mysdk: ex=" + why);
        return;
    }
    UpdatePrompt::run(plugin::Android::GameHelper::CurrentTimeMilisReal());
}

void FIRhelper::checkRegion() {
    // An exact match on lower-case "cn"; any other answer, an empty one included, passes false and
    // lifts an earlier block.
    const bool blocked = plugin::Android::GameHelper::countryCode() == "cn";
    if (blocked) engine::log::info("mysdk: fir region cn: no ads in this region");
    if (adsRegionBlocked) adsRegionBlocked(blocked);
}

std::string FIRhelper::FirConfigGet(const std::string& key, const std::string& def) {
    if (isFetchConfig != 1 || !RemoteConfigService::current) return def;
    std::string value = RemoteConfigService::current->getValue(key);
    // An empty remote text counts as absent, so a remote value cannot replace a default with
    // nothing.
    return value.empty() ? def : value;
}

int64_t FIRhelper::FirConfigGet(const std::string& key, int64_t def) {
    return remoteNumber(key, def, [](const std::string& text, size_t* used) { return std::stoll(text, used); });
}

double FIRhelper::FirConfigGet(const std::string& key, double def) {
    return remoteNumber(key, def, [](const std::string& text, size_t* used) { return std::stod(text, used); });
}

int FIRhelper::subscribeGetconfig(std::function<void()> listener) {
    getconfigListeners_[++nextListenerId_] = std::move(listener);
    return nextListenerId_;
}

void FIRhelper::unsubscribeGetconfig(int id) { getconfigListeners_.erase(id); }

}  // namespace mygame::sdk
