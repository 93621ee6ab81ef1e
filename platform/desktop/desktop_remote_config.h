#pragma once
// Remote configuration on the desktop, standing in for the phone's service: values are a JSON
// object of string values read from a file or fetched from an http(s) address (the settings'
// "remoteConfig"); the active values and their fetch time are kept in remote_config.json in the
// data folder, so the next run starts from them; keys never fetched answer the bundled defaults
// (content/remote; none when the file is absent). A fetch that fails, is cancelled by the end of the run or is throttled (one
// is still in flight) changes nothing. Fetches and the push token are answered on a thread of
// the service, as the vendor's library does.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sdk/services/remote_config_service.h"

namespace platform::desktop {

using RemoteValueMap = std::map<std::string, std::string>;

class DesktopRemoteConfig final : public mygame::sdk::RemoteConfigService {
public:
    struct Settings {
        std::string source;        // file path or http(s) address; empty: nothing to fetch
        std::string defaultsFile;  // bundled defaults; empty: none
        std::string cacheFile;     // active values with their fetch time
        std::string pushToken;     // what the messaging side hands out; empty: no token
        // Answer on the caller's thread (headless runs that must repeat exactly); the answers
        // still go through the caller's hand-over to the main thread.
        bool answerInline = false;
    };

    explicit DesktopRemoteConfig(Settings settings);
    ~DesktopRemoteConfig() override;  // cancels a fetch in flight

    // A JSON object of string values; false with the problem in `why`.
    static bool parseValues(const std::string& text, RemoteValueMap& out, std::string* why);
    // The values decide what the game shows and pays: they are fetched over https only, or plain
    // http from this machine (loopback). Redirects may only lead to https.
    static bool isAllowedAddress(const std::string& url);

    void checkDependencies(std::function<void(bool)> answer) override { answer(true); }
    void fetch(int64_t cacheAgeSeconds, std::function<void(mygame::sdk::FetchStatus)> done) override;
    void activate(std::function<void(bool)> done) override;
    std::string getValue(const std::string& key) const override;
    int64_t lastFetchTimeMs() const override;
    void subscribeMessaging(std::function<void(const std::string&)> onToken,
                            std::function<void(const std::string&)> onMessage) override;
    // An incoming push message, as the messaging side would deliver it (from its thread).
    void deliverMessage(const std::string& text);

private:
    // Reads the source on the calling thread: the values, or false with the reason.
    bool readSource(RemoteValueMap& out, std::string* why);
    void loadCache();
    void saveCache() const;
    void joinWorkers();
    // Runs `work` on a thread of the service, or at once when answering inline.
    void answer(std::function<void()> work);

    const Settings settings_;
    RemoteValueMap defaults_;
    mutable std::mutex mutex_;
    RemoteValueMap active_, fetched_;
    int64_t activeFetchMs_ = 0, fetchedMs_ = 0;
    bool hasFetched_ = false, inFlight_ = false, cancelled_ = false;
    std::function<void(const std::string&)> onMessage_;
    std::vector<std::thread> workers_;
};

}  // namespace platform::desktop
