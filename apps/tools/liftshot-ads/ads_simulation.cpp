#include "apps/tools/liftshot-ads/ads_simulation.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

#include "apps/tools/liftshot-ads/sim_device.h"
#include "engine/core/bounded_file.h"
#include "engine/storage/folders.h"
#include "engine/storage/store.h"
#include "game/bot/screens.h"
#include "game/flow/game_manager.h"
#include "game/flow/stage_controller.h"
#include "game/save/utils.h"
#include "platform/desktop/desktop_remote_config.h"
#include "sdk/ads/adapter_reports.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/api/api_settings.h"
#include "sdk/services/sdk_manager.h"

namespace liftshot::tools {
namespace {

using mygame::sdk::AD_State;
using mygame::sdk::AdsHelper;
using mygame::sdk::ObjectAdsCf;
using platform::desktop::AdFormat;

// The game's moments around the ad calls, in seconds (the flow and end screens of the game, and
// the autoplayer's pace at its screens).
constexpr double kLaunchSeconds = 3;          // the splash before the first scene
constexpr double kFirstPressSeconds = 1;      // from a scene's load to the player's first press
constexpr double kElevatorSeconds = 1.6;      // the ride out before the win counts
constexpr double kScreenOpensSeconds = 1;     // a result screen opens 1 s after the win or loss
constexpr double kOfferOpensSeconds = 0.5;    // the continue offer opens 0.5 s after a death
constexpr double kBonusShowsSeconds = 1;      // the bonus button, after the stars
constexpr double kContinueShowsSeconds = 3;   // the result screen's continue button
constexpr double kReloadSeconds = 0.1;        // a paid-out continue reloads the scene
constexpr double kThinkSeconds = bot::Screens::kThink;
constexpr double kRetrySeconds = bot::Screens::kRetry;
constexpr int kContinuePresses = 3;           // a failed interstitial: the button is pressed again
constexpr double kAdWaitSeconds = 120;        // longest wait for an ad's end
constexpr double kSessionGapSeconds = 120;    // least time between two launches

uint64_t mix(uint64_t seed, uint64_t n) {
    uint64_t z = seed * 0x9E3779B97F4A7C15ull + n + 0x632BE59BD9B4E019ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The caps a show request can meet, by remote key, in the order of the report.
const std::vector<std::string>& capKeys() {
    static const std::vector<std::string> keys = {
        "maskAdsStatus",  "fullSessionStart",   "fullLevelStart", "fullTimeStart",  "defaultFullNumover",
        "interval_showfull", "fullTotalOfday", "fullDeltatime",  "special_con",    "giftTotalOfday",
        "giftDeltatime"};
    return keys;
}

// Which cap of the record stops an interstitial at the result screen now, judged by the
// orchestrator's own gates in the order showFull applies them; null when none does.
const char* interstitialStop(AdsHelper& ads, int level) {
    const ObjectAdsCf& cfg = *ads.currConfig;
    if (ads.isDisableAds(1)) return "maskAdsStatus";
    if (ads.deltaloverCountFull() + 1 < ads.numoverOfLevel(level)) {
        const bool inInterval = std::any_of(cfg.listIntervalShow.begin(), cfg.listIntervalShow.end(), [level](const auto& i) {
            return i.startlevel <= level && level <= i.endLevel;
        });
        return inInterval ? "interval_showfull" : "defaultFullNumover";
    }
    switch (ads.checkShowFull(false, level)) {
        case 0: {
            const int launches = mygame::sdk::SDKManager::Instance ? mygame::sdk::SDKManager::Instance->counSessionGame : 0;
            if (launches < cfg.fullSessionStart) return "fullSessionStart";
            if (level < cfg.fullLevelStart) return "fullLevelStart";
            return "fullTimeStart";
        }
        case -1: return "fullTotalOfday";
        case 2: return ads.fullDeltalTimeCurr() == cfg.fullDeltatime ? "fullDeltatime" : "special_con";
        default: return nullptr;
    }
}

const char* rewardedStop(AdsHelper& ads) {
    if (ads.isDisableAds(2)) return "maskAdsStatus";
    switch (ads.checkShowGift()) {
        case -1: return "giftTotalOfday";
        case 2: return "giftDeltatime";
        default: return nullptr;
    }
}

// A number in the studio's units: whole when it is whole.
nlohmann::ordered_json remoteNumber(int value, int scale) {
    if (value % scale == 0) return value / scale;
    return static_cast<double>(value) / scale;
}

nlohmann::ordered_json recordJson(const ObjectAdsCf& r) {
    nlohmann::ordered_json j;
    j["region"] = r.countrycode;
    for (const auto& f : mygame::sdk::adsCfIntFields())
        if (f.table != mygame::sdk::AdsCfIntField::Remote::None) j[f.remoteKey] = remoteNumber(r.*f.field, f.remoteScale);
    j["step_show_full"] = r.stepShowFull;
    j["step_show_full2"] = r.stepShowFull2;
    j["step_show_gift"] = r.stepShowGift;
    j["step_show_banner"] = r.stepShowBanner;
    j["interval_showfull"] = r.intervalnumoverfull;
    j["fullExcluseRun"] = r.excluseFullrunning;
    nlohmann::ordered_json special = {{"type", r.specialType}, {"data", nlohmann::ordered_json::array()}};
    for (const auto& c : r.listSpecialShow)
        special["data"].push_back(
            {{"start", c.startCon}, {"end", c.endCon}, {"delta", c.deltal4Show}, {"full", c.stepFull}, {"gift", c.stepGift}});
    j["special_con"] = special;
    return j;
}

// Counts what the players see: paid impressions by format and revenue per player-day and per
// session, and the spacing of the full-screen formats. It hears the adapters' paid-impression
// reports from each launch on for as long as it lives.
class Recorder {
public:
    Recorder(SimulationTally& tally, int players, int days) : t_(tally), days_(days) {
        for (int f = 0; f < kFormatCount; ++f) {
            t_.perPlayerDay[f].assign(static_cast<size_t>(players) * days, 0);
            t_.perDay[f].assign(static_cast<size_t>(days), 0);
        }
        t_.revenuePerPlayerDay.assign(static_cast<size_t>(players) * days, 0);
        for (const std::string& key : capKeys()) t_.capsHit.emplace_back(key, 0);
    }
    // After each launch: the reports still reach the receivers the SDK installed as it woke
    // (its revenue analytics), and the tally too.
    void listenToLaunch() {
        using mygame::sdk::AdapterReports;
        AdapterReports::logEventAdsPaidMax = [this, sdk = AdapterReports::logEventAdsPaidMax](
                                                 const mygame::sdk::MaxPaid& p) {
            if (sdk) sdk(p);
            impression(p.adformat == "INTER" ? kInterstitial : p.adformat == "REWARDED" ? kRewarded : kBanner, p.revenue);
        };
        AdapterReports::logEventAdsPaidAdmob = [this, sdk = AdapterReports::logEventAdsPaidAdmob](
                                                   const mygame::sdk::AdmobPaid& p) {
            if (sdk) sdk(p);
            impression(p.typeAds == 1   ? kInterstitial
                       : p.typeAds == 2 ? kRewarded
                       : p.typeAds == 3 ? kAppOpen
                                        : kBanner,
                       static_cast<double>(p.valueMicros) / 1e6);
        };
    }
    ~Recorder() {
        mygame::sdk::AdapterReports::logEventAdsPaidMax = nullptr;
        mygame::sdk::AdapterReports::logEventAdsPaidAdmob = nullptr;
    }

    void beginSession(SimDevice& device, int player, int day) {
        device_ = &device;
        slot_ = static_cast<size_t>(player) * days_ + day;
        day_ = day;
        session_.fill(0);
        lastCloseMs_.fill(-1);
        ++t_.sessions;
    }
    void endSession(int launch) {
        for (int f = 0; f < kFormatCount; ++f) t_.perSession[f].push_back(session_[f]);
        t_.launchOfSession.push_back(launch);
    }
    void closed(AdFormat format, int64_t ms) {
        if (format == AdFormat::Interstitial) lastCloseMs_[0] = ms;
        if (format == AdFormat::Rewarded) lastCloseMs_[1] = ms;
    }
    void capHit(const char* key) {
        for (auto& [name, count] : t_.capsHit)
            if (name == key) ++count;
    }

private:
    void impression(SimFormat format, double usd) {
        ++t_.perPlayerDay[format][slot_];
        ++t_.perDay[format][static_cast<size_t>(day_)];
        ++session_[format];
        t_.revenuePerPlayerDay[slot_] += usd;
        if (format == kInterstitial || format == kRewarded) {
            const int64_t last = lastCloseMs_[format];
            if (last >= 0) t_.spacingSeconds[format].push_back(static_cast<double>(device_->nowMs() - last) / 1000.0);
        }
    }

    SimulationTally& t_;
    const int days_;
    SimDevice* device_ = nullptr;
    size_t slot_ = 0;
    int day_ = 0;
    std::array<int, kFormatCount> session_{};
    std::array<int64_t, 2> lastCloseMs_{};
};

// The end of one show request as the caller's callback hears it.
struct ShowOutcome {
    std::vector<AD_State> states;
    bool has(AD_State s) const { return std::find(states.begin(), states.end(), s) != states.end(); }
    bool ended() const {
        return has(AD_State::AD_CLOSE) || has(AD_State::AD_SHOW_FAIL) || has(AD_State::AD_SHOW_MISS_CB);
    }
};

// One player on their device, through the game's flow.
class PlayerRun {
public:
    PlayerRun(SimDevice& device, PlayerModel& model, Recorder& recorder)
        : device_(device), model_(model), recorder_(recorder) {}

    // One day: its sessions, each one launch of the app.
    void day(int d, int player, nlohmann::ordered_json& record) {
        for (double start : model_.sessionStarts(kSessionGapSeconds)) {
            const int64_t at = std::max(static_cast<int64_t>(d) * 86'400'000 + static_cast<int64_t>(start * 1000),
                                        lastQuitMs_ + static_cast<int64_t>(kSessionGapSeconds * 1000));
            recorder_.beginSession(device_, player, d);
            device_.launch(at);
            recorder_.listenToLaunch();
            device_.run(kLaunchSeconds);
            if (record.is_null()) record = recordJson(*device_.ads().currConfig);
            const int launch = mygame::sdk::SDKManager::Instance ? mygame::sdk::SDKManager::Instance->counSessionGame : 0;
            const int attempts = model_.levelsThisSession();
            for (int i = 0; i < attempts; ++i) attempt();
            device_.runUntil([this] { return !device_.network().creativeShowing(); }, kAdWaitSeconds);
            device_.run(kThinkSeconds);
            device_.quit();
            recorder_.endSession(launch);
            lastQuitMs_ = device_.nowMs();
        }
    }

    uint64_t attempts() const { return attempts_; }

private:
    AdsHelper& ads() { return device_.ads(); }

    // One load of the scene "Game", to the press that loads the next.
    void attempt() {
        ++attempts_;
        const int lv = StageController::GetTotalLevelPass();
        ads().loadGift4ThisTurn(lv + 2, nullptr);
        ads().loadFull4ThisTurn(false, lv + 2, true, nullptr);
        if (Utils::GetStage() > GameManager::maxLevel) Utils::SetStage(1);
        const int map = Utils::GetStage();
        // The interstitial that let this scene load may still cover it.
        device_.runUntil([this] { return !device_.network().creativeShowing(); }, kAdWaitSeconds);
        device_.run(kFirstPressSeconds);
        // The game asks for its top banner a second after the scene is set up (its ShowBanner).
        ads().showBanner(mygame::sdk::AD_BANNER_POS::TOP, mygame::sdk::App_Open_ad_Orien::Orien_Portraid, -1, 0);
        const PlayerModel::Attempt a = model_.attempt(map);
        play(a.seconds);
        if (a.won) {
            Utils::SetStage(map + 1);
            device_.run(kElevatorSeconds);
            if (StageController::GetCurrentLevel() < StageController::maxLevelReset) StageController::AddLevel();
            else StageController::AddStage();
            device_.run(kScreenOpensSeconds);
            resultScreen();
        } else if (!continueOffer()) {
            StageController::ResetLevel();
            Utils::SetStage(StageController::GetTotalLevelPass());
            ads().loadGift4ThisTurn(StageController::GetTotalLevelPass() + 2, nullptr);
            device_.run(kScreenOpensSeconds);
            resultScreen();
        }
    }

    void play(double seconds) {
        const double away = model_.awayDuringAttempt();
        if (away <= 0) return device_.run(seconds);
        device_.run(seconds / 2);
        device_.leaveApp(away);
        device_.run(seconds / 2);
    }

    std::shared_ptr<ShowOutcome> showGift(int level, const char* where, int* answer) {
        auto outcome = std::make_shared<ShowOutcome>();
        const char* stop = rewardedStop(ads());
        *answer = ads().showGift(level, where, [outcome](AD_State s) { outcome->states.push_back(s); });
        if (*answer != 0) {
            if (stop) recorder_.capHit(stop);
            return outcome;
        }
        device_.runUntil([outcome] { return outcome->ended(); }, kAdWaitSeconds);
        return outcome;
    }

    // True when a rewarded ad paid out the continue (the same level loads again).
    bool continueOffer() {
        device_.run(kOfferOpensSeconds + kThinkSeconds);
        if (!model_.takesContinue()) return false;
        int answer = 0;
        auto outcome = showGift(StageController::GetTotalLevelPass(), "clickcontinue", &answer);
        if (answer != 0 || !outcome->has(AD_State::AD_REWARD_OK)) return false;
        device_.run(kReloadSeconds);
        return true;
    }

    // The result screen of a win or a loss: the bonus, then the continue button.
    void resultScreen() {
        device_.run(kBonusShowsSeconds + kThinkSeconds);
        double elapsed = kBonusShowsSeconds + kThinkSeconds;
        bool bonusPaid = false;
        if (model_.takesBonus()) {
            const int64_t before = device_.nowMs();
            int answer = 0;
            bonusPaid = showGift(StageController::GetTotalLevelPass() + 2, "bonusmoney", &answer)->has(AD_State::AD_REWARD_OK);
            elapsed += static_cast<double>(device_.nowMs() - before) / 1000.0 + kThinkSeconds;
            device_.run(kThinkSeconds);
        }
        if (elapsed < kContinueShowsSeconds + kThinkSeconds) device_.run(kContinueShowsSeconds + kThinkSeconds - elapsed);
        if (bonusPaid) return;
        for (int press = 0; press < kContinuePresses; ++press) {
            const int level = StageController::GetTotalLevelPass();
            const char* stop = interstitialStop(ads(), level);
            auto outcome = std::make_shared<ShowOutcome>();
            if (!ads().showFull(false, level, false, false, "clickContimue", true, true,
                                [outcome](AD_State s) { outcome->states.push_back(s); })) {
                if (stop) recorder_.capHit(stop);
                return;
            }
            // The next scene loads at AD_SHOW or AD_CLOSE; an ad that only failed leaves the screen up.
            device_.runUntil([outcome] { return outcome->has(AD_State::AD_SHOW) || outcome->ended(); }, kAdWaitSeconds);
            if (outcome->has(AD_State::AD_SHOW) || outcome->has(AD_State::AD_CLOSE)) return;
            device_.run(kRetrySeconds);
        }
    }

    SimDevice& device_;
    PlayerModel& model_;
    Recorder& recorder_;
    int64_t lastQuitMs_ = -86'400'000;
    uint64_t attempts_ = 0;
};

// The SDK keeps files in the data folder (its event log): a run has a folder of its own, gone
// with the run, so that nothing of a real player's folder is read or written. The devices have
// no studio servers, so their event log would only grow, by one entry an ad, and be written out
// whole at every ad: work that tells nothing of the policy and would cost more than the rest of
// the run. For the run it keeps one entry, in memory only.
class RunFolder {
public:
    RunFolder()
        : path_(base() / ("liftshot-ads-simulate-" + std::to_string(::getpid()))),
          logQueueCap_(Myapi::ApiSettings::current().logQueueCap) {
        std::filesystem::create_directories(path_);
        engine::folders::setDataDir(path_.string());
        Myapi::ApiSettings::current().logQueueCap = 1;
        Myapi::ApiSettings::current().logKeepsFile = false;
    }
    ~RunFolder() {
        Myapi::ApiSettings::current().logQueueCap = logQueueCap_;
        Myapi::ApiSettings::current().logKeepsFile = true;
        engine::folders::setDataDir("");
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

private:
    // Memory-backed where the system has it: the event log is written at every ad.
    static std::filesystem::path base() {
        std::error_code ignored;
        return std::filesystem::is_directory("/dev/shm", ignored) ? std::filesystem::path("/dev/shm")
                                                                   : std::filesystem::temp_directory_path();
    }

    std::filesystem::path path_;
    size_t logQueueCap_;
};

}  // namespace

SimulationTally simulateAds(const SimulationInput& input) {
    std::string why;
    auto text = engine::readBoundedFile(input.remoteConfig, engine::kMaxTextFileBytes, &why);
    std::map<std::string, std::string> values;
    if (!text || !platform::desktop::DesktopRemoteConfig::parseValues(*text, values, &why))
        throw std::runtime_error(input.remoteConfig + ": " + why);
    const RunFolder folder;
    SimulationTally tally;
    Recorder recorder(tally, input.players, input.days);
    for (int p = 0; p < input.players; ++p) {
        // A fresh phone: nothing saved yet.
        engine::Store::instance().openInMemory();
        SimDevice device({input.country, values, input.profile, mix(input.seed, 2 * p)},
                         [&recorder](AdFormat f, int64_t ms) { recorder.closed(f, ms); });
        PlayerModel model(input.figures, mix(input.seed, 2 * p + 1));
        PlayerRun run(device, model, recorder);
        for (int d = 0; d < input.days; ++d) run.day(d, p, tally.record);
        tally.attempts += run.attempts();
    }
    engine::Store::instance().close();
    return tally;
}

}  // namespace liftshot::tools
