/*
 * Keeps a queue of events and posts them one at a time from the front. log adds an entry, saves
 * the queue and calls pump; pump posts the head, and onAnswer either removes it and pumps again or
 * schedules another try. sending_ and waiting_ allow one post or one wait at a time, and
 * generation_ lets callbacks from a client that has gone be ignored. Entries can also leave the
 * queue unsent, when it is over its cap or they are too old.
 */
#include "sdk/api/log_event_api.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>

#include "engine/core/log.h"
#include "engine/net/http.h"
#include "engine/storage/device.h"
#include "engine/storage/folders.h"
#include "engine/storage/store.h"
#include "sdk/api/api_address.h"
#include "sdk/api/api_manager.h"
#include "sdk/api/api_records.h"
#include "sdk/api/api_settings.h"
#include "sdk/plugin/game_helper.h"

namespace Myapi {

bool LogEventApi::isLogMysv = false;

namespace {

std::unique_ptr<LogEventApi>& holder() {
    static std::unique_ptr<LogEventApi> instance;
    return instance;
}

int64_t nowMs() { return mygame::plugin::Android::GameHelper::CurrentTimeMilisReal(); }

using engine::store;

// The id sent as "deviceid": the advertising id while tracking is allowed, else the device's own.
std::string deviceIdForLog() {
    std::string advertising = store().getString("key_ads_identify", "");
    // Only a stored -1 counts as refusal; a missing key reads as 0 and allows tracking.
    bool trackingRefused = store().getInt("user_allow_track_ads", 0) == -1;
    if (advertising.size() > 2 && !trackingRefused) return advertising;
    return engine::device::uniqueId();
}

// Random so that ids of separate runs never meet, even on a clock set back.
int64_t firstId() {
    std::random_device seed;
    std::mt19937_64 bits((static_cast<uint64_t>(seed()) << 32) ^ seed());
    // Dropping two bits keeps the id below 2^62: never negative, and with room to count up without
    // overflow.
    return static_cast<int64_t>(bits() >> 2);
}

}  // namespace

// The name becomes the path of the event's address, so changing one changes where the event is
// posted.
std::string_view eventName(MyEventLog event) {
    switch (event) {
        case MyEventLog::login: return "login";
        case MyEventLog::logLevel: return "logLevel";
        case MyEventLog::logInApp: return "logInApp";
        case MyEventLog::logResource: return "logResource";
        case MyEventLog::logSessionMode: return "logSessionMode";
        case MyEventLog::logAd: return "logAd";
        case MyEventLog::logDie: return "logDie";
        case MyEventLog::AdsMaxConversionData: return "AdsMaxConversionData";
    }
    return "unknown";
}

LogEventApi& LogEventApi::Instance() {
    auto& instance = holder();
    if (!instance) instance.reset(new LogEventApi());
    return *instance;
}

// Callbacks held by the manager keep a bare pointer to this object, so none may still be due when
// it is destroyed.
void LogEventApi::forget() { holder().reset(); }

void LogEventApi::clientGone() {
    // Asks holder rather than Instance(), which would create the log and read its file just to
    // stop it.
    if (!holder()) return;
    LogEventApi& self = *holder();
    // The new generation cuts off callbacks of the old client. As those will no longer clear the
    // flags, they are cleared here; otherwise pump would stay blocked under the next manager.
    ++self.generation_;
    self.sending_ = self.waiting_ = false;
}

LogEventApi::LogEventApi() : nextId_(firstId()) {
    if (!ApiSettings::current().logKeepsFile) return;
    std::string why, skipped;
    bool oldForm = false;
    if (!logfile::read(filePath(), listQueueLog, &why, &oldForm, &skipped)) {
        engine::log::warn("mysdk: ex=" + why);
        return;
    }
    if (!skipped.empty())
        engine::log::warn("mysdk: ex=" + filePath() + ": not log entries, left out: " + skipped);
    // A file in the old form is written back at once in the current one.
    if (oldForm) save();
}

std::string LogEventApi::filePath() const {
    return (std::filesystem::path(engine::folders::dataDir()) / kFileName).string();
}

void LogEventApi::save() {
    if (!ApiSettings::current().logKeepsFile) return;
    std::string why;
    if (!logfile::write(filePath(), listQueueLog, &why)) engine::log::warn("mysdk: ex=" + why);
}

std::string LogEventApi::eventUrl(MyEventLog event, int64_t logId) const {
    std::string base = ApiSettings::current().logBase();
    std::string remote = store().getString("mem_url_log", "");
    if (!remote.empty()) {
        while (remote.size() > 1 && remote.back() == '/') remote.pop_back();
        // A stored address replaces the one from the settings only if it passes this check;
        // otherwise base stays as it was.
        if (isAllowedLogAddress(remote)) base = remote;
        else engine::log::warn("mysdk: LogEventApi remote log address not allowed: " + withoutQuery(remote));
    }
    using engine::net::formEncode;
    // Without any server the result starts with "/", as in "/login?gameid=...", and sendAddress
    // puts the server in front later. createTime is fixed here, so retries keep the time of the
    // event.
    return base + "/" + std::string(eventName(event)) + "?gameid=" + std::to_string(kGameId) +
           "&deviceid=" + formEncode(deviceIdForLog()) + "&version=" + std::to_string(kVersion) +
           "&platform=" + formEncode(platform) + "&country=" +
           formEncode(mygame::plugin::Android::GameHelper::countryCode()) + "&createTime=" + std::to_string(nowMs()) +
           "&logid=" + std::to_string(logId);
}

void LogEventApi::log(MyEventLog event, const engine::Json& body) {
    ObjectLog entry;
    entry.logId = nextId_++;
    entry.url = eventUrl(event, entry.logId);
    entry.jsonData = engine::json::write(body);
    entry.createdMs = nowMs();
    listQueueLog.push_back(std::move(entry));
    // A cap of 0 counts as 1, so the loop below can never empty the queue.
    const size_t cap = std::max<size_t>(1, ApiSettings::current().logQueueCap);
    while (listQueueLog.size() > cap) {
        // The entry in flight stays: its answer decides its fate.
        auto oldest = listQueueLog.begin() + (sending_ && listQueueLog.size() > 1 ? 1 : 0);
        // With a cap of 3, four entries and a post in flight, the second entry goes and the head
        // stays.
        engine::log::warn("mysdk: LogEventApi queue full, dropped " + withoutQuery(oldest->url));
        listQueueLog.erase(oldest);
    }
    // Saved before pump, so the entry is in the file before its first post.
    save();
    pump();
}

void LogEventApi::dropOld() {
    const int64_t oldest = nowMs() - ApiSettings::current().logMaxAgeMs;
    size_t before = listQueueLog.size();
    // An entry whose creation time is 0 or less has no known age and is kept.
    std::erase_if(listQueueLog, [oldest](const ObjectLog& e) { return e.createdMs > 0 && e.createdMs < oldest; });
    if (listQueueLog.size() == before) return;
    engine::log::warn("mysdk: LogEventApi dropped " + std::to_string(before - listQueueLog.size()) +
                      " entries older than their time to live");
    save();
}

void LogEventApi::resume() { pump(); }

std::string LogEventApi::sendAddress(const ObjectLog& entry) const {
    // An entry that already holds a full address keeps it, even if the settings have changed
    // since.
    if (!entry.url.starts_with("/")) return entry.url;
    std::string base = ApiSettings::current().logBase();
    return base.empty() ? std::string() : base + entry.url;
}

void LogEventApi::pump() {
    // These checks make pump callable at any moment. They also mean dropOld runs only with no post
    // in flight, so it cannot remove an entry that is being sent.
    if (sending_ || waiting_ || !ApiManager::Instance) return;
    dropOld();
    if (listQueueLog.empty()) return;
    const ObjectLog& head = listQueueLog.front();
    const std::string url = sendAddress(head);
    if (url.empty()) return;  // no server set: the entries wait for one
    sending_ = true;
    const uint64_t generation = generation_;
    // The id is kept rather than a reference, because log may grow or trim the vector before the
    // answer comes.
    const int64_t logId = head.logId;
    ApiManager::Instance->postRequest(
        url, head.jsonData,
        [this, generation, logId](bool ok, const std::string& text) { onAnswer(generation, logId, ok, text); },
        ApiSettings::current().logPostTimeoutSeconds, false, false);
}

void LogEventApi::onAnswer(uint64_t generation, int64_t logId, bool ok, const std::string& text) {
    if (generation != generation_) return;
    sending_ = false;
    auto entry = std::find_if(listQueueLog.begin(), listQueueLog.end(), [logId](const ObjectLog& e) { return e.logId == logId; });
    // A delivered answer is not enough: the entry leaves the queue only when the server reports
    // status 1.
    if (ok && isStatusOk(text)) {
        if (entry != listQueueLog.end()) listQueueLog.erase(entry);
        failuresInRow_ = 0;
        save();
        pump();
        return;
    }
    std::string url = entry == listQueueLog.end() ? std::string() : withoutQuery(entry->url);
    if (entry != listQueueLog.end()) {
        ++entry->tryCount;
        save();
    }
    const ApiSettings& s = ApiSettings::current();
    // With the defaults the waits are 30, 60, 120, 240, 480 and then 600 s, as 960 is over the
    // maximum. Limiting the exponent to 20 keeps the power finite however long the failures go on.
    double wait = std::min(s.logRetryMaxSeconds, s.logRetrySeconds * std::pow(2.0, std::min(failuresInRow_, 20)));
    ++failuresInRow_;
    engine::log::warn("mysdk: LogEventApi " + url + " not accepted (" + (ok ? "answer " + text.substr(0, 80) : text) +
                      "); " + std::to_string(listQueueLog.size()) + " waiting, next try in " +
                      std::to_string(static_cast<int>(std::lround(wait))) + " s");
    // While this is set, newly logged events only join the queue; the timer's pump starts the next
    // post.
    waiting_ = true;
    // Instance is still set here: its loss goes through clientGone, whose new generation would
    // have ended this call at the top.
    ApiManager::Instance->later(wait, [this, generation] {
        if (generation != generation_) return;
        waiting_ = false;
        pump();
    });
}

void LogEventApi::LogAds(const std::string& typeAd, const std::string& where) {
    int count = store().getInt("gameResCountAds", 1);
    log(MyEventLog::logAd, {{"level", store().getInt("game_res_lv_cm", 1)}, {"typeAd", typeAd}, {"where", where},
                            {"count", count}});
    // The count sent is the value before this step: the first ad reports 1 and stores 2.
    store().setInt("gameResCountAds", count + 1);
}

void LogEventApi::logLevel(int level, const std::string& mode, const std::string& levelDifficulty,
                           const std::string& duration, const std::string& passLevelStatus, const std::string& where) {
    log(MyEventLog::logLevel, {{"level", level}, {"mode", mode}, {"levelDifficulty", levelDifficulty},
                               {"duration", duration}, {"passLevelStatus", passLevelStatus}, {"where", where}});
}

void LogEventApi::logLogin() {
    log(MyEventLog::login, {{"country", mygame::plugin::Android::GameHelper::countryCode()}});
}

void LogEventApi::logResource(int level, const std::string& flowType, const std::string& itemType, int64_t itemId,
                              const std::string& currency, int64_t amount, int64_t valueBefore, int64_t valueAfter,
                              const std::string& dictionaryDetail) {
    log(MyEventLog::logResource, {{"level", level}, {"flowType", flowType}, {"itemType", itemType},
                                  {"itemId", itemId}, {"currency", currency}, {"amount", amount},
                                  {"valueBefore", valueBefore}, {"valueAfter", valueAfter},
                                  {"dictionaryDetail", dictionaryDetail}});
}

void LogEventApi::logSessionMode(int level, const std::string& mode, int64_t startTime, int64_t endTime,
                                 int64_t duration) {
    // duration is sent as given, not worked out from startTime and endTime.
    log(MyEventLog::logSessionMode, {{"level", level}, {"mode", mode}, {"startTime", startTime},
                                     {"endTime", endTime}, {"duration", duration}});
}

}  // namespace Myapi
