#pragma once
// The remote-configuration and push-messaging service the SDK talks to: a vendor library on a
// phone, a stand-in on the desktop. Every answer may arrive on the service's own thread, so a
// caller hands it to the main thread before it touches any state.
//
// Values: `fetch` brings the newest values into a pending set, `activate` makes them the ones
// `getValue` answers. Activated values outlive the run (the service keeps them with their fetch
// time), so a run whose fetch fails still reads the last run's values; keys never fetched answer
// the bundled defaults, and a key with neither answers "".
#include <cstdint>
#include <functional>
#include <string>

namespace mygame::sdk {

enum class FetchStatus { Success, Failure, Cancelled, Throttled };

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    // Whether the service can be used in this run.
    virtual void checkDependencies(std::function<void(bool available)> answer) = 0;
    // Fetches unless the values held are younger than `cacheAgeSeconds` (0: always fetch).
    virtual void fetch(int64_t cacheAgeSeconds, std::function<void(FetchStatus)> done) = 0;
    // Makes the fetched values the active ones; `done` hears whether anything changed.
    virtual void activate(std::function<void(bool changed)> done) = 0;
    virtual std::string getValue(const std::string& key) const = 0;
    // Epoch milliseconds of the last successful fetch, activated or not (until one succeeds in
    // this run: the fetch behind the active values); 0 when none.
    virtual int64_t lastFetchTimeMs() const = 0;
    // Push messaging: a new token, and the text of each incoming message.
    virtual void subscribeMessaging(std::function<void(const std::string& token)> onToken,
                                    std::function<void(const std::string& message)> onMessage) = 0;

    // The service in use; null: none in this run.
    static inline RemoteConfigService* current = nullptr;
};

}  // namespace mygame::sdk
