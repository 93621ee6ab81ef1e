#pragma once
// Remote configuration on the desktop, standing in for the phone's service: values are a JSON
// object of string values read from a file or fetched from an http(s) address (the settings'
// "remoteConfig"); the active values and their fetch time are kept in remote_config.json in the
// data folder, so the next run starts from them; keys never fetched answer the bundled defaults
// (content/remote; none when the file is absent). A fetch that fails, is cancelled by the end of
// the run or is throttled (one is still in flight) changes nothing. Fetches and the push token
// are answered on a thread of the service, as the vendor's library does.
//
// Runs that must repeat exactly answer inline instead. A window run (and its replay) must not
// stall on the network: there a web address is read on a thread of the service and the fetch
// completes on the main thread, at the frame whose drain of `toMainThread` runs it; a recording
// keeps each such answer (`setAnswerListener`) and a replay feeds it back at the same frame
// (`replayAnswers`, `replayAnswer`) without the network.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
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
        // Set: a web address is read on a thread of the service and the fetch completes through
        // this queue of the main thread (which must outlive the service's answers or drop them).
        std::function<void(std::function<void()>)> toMainThread;
        // Epoch milliseconds of fetch times and cache ages; empty: the system clock.
        std::function<int64_t()> clockMs;
    };

    explicit DesktopRemoteConfig(Settings settings);
    ~DesktopRemoteConfig() override;  // cancels a fetch in flight

    // A JSON object of string values; false with the problem in `why`.
    static bool parseValues(const std::string& text, RemoteValueMap& out, std::string* why);

    void checkDependencies(std::function<void(bool)> answer) override { answer(true); }
    void fetch(int64_t cacheAgeSeconds, std::function<void(mygame::sdk::FetchStatus)> done) override;
    void activate(std::function<void(bool)> done) override;
    std::string getValue(const std::string& key) const override;
    int64_t lastFetchTimeMs() const override;
    void subscribeMessaging(std::function<void(const std::string&)> onToken,
                            std::function<void(const std::string&)> onMessage) override;
    // An incoming push message, as the messaging side would deliver it (from its thread).
    void deliverMessage(const std::string& text);

    // Told, on the thread that completes the fetch, of each answer of the source's web address:
    // whether it arrived, and its body or the error.
    void setAnswerListener(std::function<void(bool ok, const std::string& bodyOrError)> listener);
    // A replay (with `toMainThread`): the web address is not fetched; a fetch waits for its
    // recorded answer.
    void replayAnswers();
    // A recorded answer, main thread: it completes the waiting fetch at the next drain of
    // `toMainThread`. Without a waiting fetch it is dropped with a warning.
    void replayAnswer(bool ok, std::string bodyOrError);

private:
    // What the source gave: its text, or why it gave none.
    struct SourceAnswer {
        bool ok = false;
        std::string text;  // the values' text, or the error
    };
    using Done = std::function<void(mygame::sdk::FetchStatus)>;

    bool sourceIsAddress() const;
    // Reads the source on the calling thread.
    SourceAnswer readSource();
    // Parses the answer into the fetched values and tells `done` how the fetch went.
    void complete(const SourceAnswer& answer, const Done& done);
    // Runs `complete` on the main thread through `toMainThread`, unless the service is gone by then.
    void completeOnMainThread(SourceAnswer answer, Done done);
    int64_t nowMs() const;
    void loadCache();
    void saveCache() const;
    void joinWorkers();
    // Runs `work` on a thread of the service, or at once when answering inline.
    void answer(std::function<void()> work, bool onCallersThread);

    const Settings settings_;
    RemoteValueMap defaults_;
    mutable std::mutex mutex_;
    RemoteValueMap active_, fetched_;
    int64_t activeFetchMs_ = 0, fetchedMs_ = 0;
    bool hasFetched_ = false, inFlight_ = false, cancelled_ = false;
    std::function<void(const std::string&)> onMessage_;
    std::function<void(bool, const std::string&)> answerListener_;
    bool replayed_ = false;
    Done waitingForReplay_;                 // main thread only
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);  // hand-overs outliving the service do nothing
    std::vector<std::thread> workers_;
};

}  // namespace platform::desktop
