#pragma once
// The SDK's own event log to the studio's log server (ad shows, levels, logins, resources).
//
// Guarantees:
// - Every event is queued and written to "log.dat" in the data folder before it is sent, so an
//   event survives the program ending at any point; the queue is read from the file when the log
//   is first used.
// - Entries are sent one at a time, oldest first, so the server sees them in the order logged.
//   Each post gives up after ApiSettings::logPostTimeoutSeconds.
// - An entry leaves the queue only when the server answered a JSON object with "status" 1.
//   Anything else keeps it; the queue then waits (ApiSettings::logRetrySeconds, doubling up to
//   logRetryMaxSeconds) before it tries the oldest entry again.
// - Each entry carries its id in the address ("logid"), so a server that got an entry whose answer
//   was lost can tell the re-send from a new event.
// - The queue holds at most ApiSettings::logQueueCap entries (the oldest waiting one goes when a
//   new one comes) and drops entries older than logMaxAgeMs; each drop is logged.
// - With no server set (ApiSettings), entries wait in the queue without a request.
// - The advertising id goes out only while the player allows tracking; addresses are logged
//   without their query, which holds the ids.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "engine/json/json.h"
#include "sdk/api/object_log.h"

namespace Myapi {

enum class MyEventLog {
    login = 0,
    logLevel = 1,
    logInApp = 2,
    logResource = 3,
    logSessionMode = 4,
    logAd = 5,
    logDie = 6,
    AdsMaxConversionData = 7,
};
std::string_view eventName(MyEventLog event);

struct LogOb {
    int64_t idlog = 0;
    MyEventLog eventLog = MyEventLog::login;
    std::map<std::string, std::string> param;
    std::string data;
    int countTry = 0;
};

class LogEventApi {
public:
    static constexpr int kGameId = 1007;
    static constexpr int kVersion = 26;
    static constexpr const char* kFileName = "log.dat";

    static LogEventApi& Instance();
    // Ends the log object; the next Instance() starts afresh from the file, as a new run would.
    static void forget();
    // The client went away: answers in flight will never come.
    static void clientGone();

    std::string platform = "ANDROID";
    std::deque<ObjectLog> listQueueLog;
    static bool isLogMysv;

    // `typeAd`: the ad type's name ("full", "gift"); `where`: the placement.
    void LogAds(const std::string& typeAd, const std::string& where);
    void logLevel(int level, const std::string& mode, const std::string& levelDifficulty, const std::string& duration,
                  const std::string& passLevelStatus, const std::string& where);
    void logLogin();
    void logResource(int level, const std::string& flowType, const std::string& itemType, int64_t itemId,
                     const std::string& currency, int64_t amount, int64_t valueBefore, int64_t valueAfter,
                     const std::string& dictionaryDetail);
    void logSessionMode(int level, const std::string& mode, int64_t startTime, int64_t endTime, int64_t duration);

    // Sends what waits, unless a post is in flight or the queue is waiting to retry.
    void resume();
    bool sending() const { return sending_; }

private:
    LogEventApi();
    void log(MyEventLog event, const engine::Json& body);
    // Without a server the address is kept from its "/": the server set when it is sent goes first.
    std::string eventUrl(MyEventLog event, int64_t logId) const;
    std::string sendAddress(const ObjectLog& entry) const;
    void pump();
    void onAnswer(uint64_t generation, int64_t logId, bool ok, const std::string& text);
    void dropOld();
    void save();
    std::string filePath() const;

    uint64_t generation_ = 0;  // answers and timers of an earlier client are ignored
    bool sending_ = false;
    bool waiting_ = false;
    int failuresInRow_ = 0;
    int64_t nextId_ = 0;
};

}  // namespace Myapi
