/*
 * Remote values move through three maps: a fetch parses the source into the fetched map,
 * activation copies that over the active map and saves it, and a lookup tries the active map
 * before the defaults. Reading a source may happen on the caller's thread or on a worker, and
 * completion may be handed to the main thread or held back for a recorded answer. One mutex guards
 * the maps and the fetch flags; it is released before a caller's callback runs, so that callback
 * may call the service again. Destruction first raises the cancel flag, then joins the workers.
 */
#include "platform/desktop/desktop_remote_config.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/core/bounded_file.h"
#include "engine/core/log.h"
#include "engine/core/main_queue.h"
#include "engine/json/json.h"
#include "engine/net/http.h"
#include "sdk/api/api_address.h"

namespace platform::desktop {

using mygame::sdk::FetchStatus;

namespace {

constexpr double kFetchTimeoutSeconds = 10;

int64_t systemNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A remote-config, defaults or cache file: regular and at most 16 MiB (a path may name
// /dev/zero). The reason goes to `why`.
bool readFile(const std::string& path, std::string& text, std::string& why) {
    auto read = engine::readBoundedFile(path, engine::kMaxTextFileBytes, &why);
    if (!read) return false;
    text = std::move(*read);
    return true;
}

// Searching backwards from position 0 can match only at the start, so this is a case-sensitive
// prefix test; whatever fails it is treated as a file path.
bool isAddress(const std::string& source) {
    return source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0;
}

}  // namespace

bool DesktopRemoteConfig::parseValues(const std::string& text, RemoteValueMap& out, std::string* why) {
    auto parsed = engine::json::parse(text, why);
    if (!parsed) return false;
    if (!parsed->is_object()) {
        if (why) *why = "expected a JSON object of string values";
        return false;
    }
    // Entries are gathered in a local map so that a bad one leaves `out` untouched:
    // {"a":"1","b":2} fails at "b" and "a" is not handed over either.
    RemoteValueMap values;
    for (const auto& [key, value] : parsed->items()) {
        if (!value.is_string()) {
            if (why) *why = "\"" + key + "\": expected a string, got " + engine::json::typeName(value);
            return false;
        }
        values[key] = value.get<std::string>();
    }
    out = std::move(values);
    return true;
}

DesktopRemoteConfig::DesktopRemoteConfig(Settings settings) : settings_(std::move(settings)) {
    std::string text, why;
    if (!settings_.defaultsFile.empty() && std::filesystem::exists(settings_.defaultsFile)) {
        if (!readFile(settings_.defaultsFile, text, why))
            engine::log::warn("remote config: " + settings_.defaultsFile + ": " + why + "; no bundled defaults");
        else if (!parseValues(text, defaults_, &why))
            engine::log::warn("remote config: " + settings_.defaultsFile + ": " + why + "; no bundled defaults");
    }
    loadCache();
}

DesktopRemoteConfig::~DesktopRemoteConfig() {
    {
        // The lock must be gone before the join: a worker takes the same mutex in readSource and
        // complete, so joining while holding it would deadlock.
        std::lock_guard lock(mutex_);
        cancelled_ = true;
    }
    joinWorkers();
}

void DesktopRemoteConfig::joinWorkers() {
    for (auto& worker : workers_)
        if (worker.joinable()) worker.join();
    workers_.clear();
}

void DesktopRemoteConfig::loadCache() {
    std::string text, why;
    if (settings_.cacheFile.empty() || !std::filesystem::exists(settings_.cacheFile)) return;
    if (!readFile(settings_.cacheFile, text, why)) {
        engine::log::warn("remote config: " + settings_.cacheFile + ": " + why + "; starting from the defaults");
        return;
    }
    auto parsed = engine::json::parse(text);
    RemoteValueMap values;
    // The order matters: `contains` needs an object, and the lookups on the right need the key to
    // exist. The "values" part is written back to text so that parseValues applies the same
    // strings-only rule as for a fetched answer.
    if (!parsed || !parsed->is_object() || !parsed->contains("values") ||
        !parseValues(engine::json::write((*parsed)["values"]), values, nullptr) ||
        !(*parsed)["fetchTimeMs"].is_number_integer()) {
        engine::log::warn("remote config: " + settings_.cacheFile + ": not a saved fetch; starting from the defaults");
        return;
    }
    active_ = std::move(values);
    activeFetchMs_ = (*parsed)["fetchTimeMs"].get<int64_t>();
}

// The caller holds mutex_, since the active map and its time are read here without locking. The
// text goes to a temporary file that is then renamed over the cache, so a failed open leaves the
// previous cache in place. The inner scope closes the stream before the rename.
void DesktopRemoteConfig::saveCache() const {
    if (settings_.cacheFile.empty()) return;
    engine::Json saved = {{"fetchTimeMs", activeFetchMs_}, {"values", active_}};
    const std::string temp = settings_.cacheFile + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << engine::json::write(saved);
        if (!out) {
            engine::log::warn("remote config: " + temp + ": cannot be written; the values hold for this run only");
            return;
        }
    }
    std::rename(temp.c_str(), settings_.cacheFile.c_str());
}

bool DesktopRemoteConfig::sourceIsAddress() const { return isAddress(settings_.source); }

int64_t DesktopRemoteConfig::nowMs() const { return settings_.clockMs ? settings_.clockMs() : systemNowMs(); }

DesktopRemoteConfig::SourceAnswer DesktopRemoteConfig::readSource() {
    std::string text;
    if (!sourceIsAddress()) {
        std::string why;
        if (!readFile(settings_.source, text, why)) return {false, why};
        return {true, std::move(text)};
    }
    if (!Myapi::isTrustedAddress(settings_.source))
        return {false, "refused, remote values are fetched over https only"};
    // The queue, the client and the answer are all local to this call. The callback captures them
    // by reference and sets a plain bool, so it has to run on this thread, from the drain in the
    // loop below.
    engine::MainQueue answers;
    engine::net::HttpClient http(answers);
    bool answered = false;
    engine::net::Response response;
    engine::net::Request request;
    request.url = settings_.source;
    request.timeoutSeconds = kFetchTimeoutSeconds;
    request.httpsRedirectsOnly = true;
    http.send(std::move(request), [&](const engine::net::Response& r) {
        response = r;
        answered = true;
    });
    while (!answered) {
        {
            // Checked on every turn, about 5 ms apart, so that the destructor's join need not sit
            // out the full request timeout. The lock is dropped before draining and sleeping,
            // which leaves lookups free to run during a slow fetch.
            std::lock_guard lock(mutex_);
            if (cancelled_) return {false, "cancelled"};
        }
        answers.drain(steadySeconds());
        if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!response.ok) return {false, response.error};
    return {true, std::move(response.body)};
}

void DesktopRemoteConfig::fetch(int64_t cacheAgeSeconds, Done done) {
    std::unique_lock lock(mutex_);
    if (inFlight_) {
        lock.unlock();
        done(FetchStatus::Throttled);
        return;
    }
    if (settings_.source.empty()) {
        lock.unlock();
        done(FetchStatus::Failure);
        return;
    }
    // Young enough active values count as a fresh fetch. With an age of 60 and values fetched at
    // 1000000 ms, a call at 1059999 succeeds without touching the source, while one at 1060000
    // reads it. An age of 0, or no earlier fetch, goes to the source. Activating right after such
    // a hit reports no change, because both values and time are equal.
    if (cacheAgeSeconds > 0 && activeFetchMs_ > 0 && nowMs() - activeFetchMs_ < cacheAgeSeconds * 1000) {
        fetched_ = active_;
        fetchedMs_ = activeFetchMs_;
        hasFetched_ = true;
        lock.unlock();
        done(FetchStatus::Success);
        return;
    }
    // Set under the same lock as the check above, so two simultaneous calls cannot both start a
    // fetch. It stays set until `complete` clears it, including while a replay waits for its
    // recorded answer.
    inFlight_ = true;
    lock.unlock();
    if (sourceIsAddress() && replayed_) {
        waitingForReplay_ = std::move(done);
        return;
    }
    // With a main-thread queue a web address goes to a worker even if answerInline is set. File
    // sources take the last branch instead and complete on whichever thread read them.
    if (sourceIsAddress() && settings_.toMainThread) {
        answer([this, done = std::move(done)] { completeOnMainThread(readSource(), done); }, false);
        return;
    }
    answer([this, done = std::move(done)] { complete(readSource(), done); }, settings_.answerInline);
}

void DesktopRemoteConfig::complete(const SourceAnswer& answer, const Done& done) {
    std::function<void(bool, const std::string&)> listener;
    {
        std::lock_guard lock(mutex_);
        listener = answerListener_;
    }
    // Told before parsing, so a body that later fails to parse is still recorded and fails the
    // same way in a replay. File sources are not reported.
    if (listener && sourceIsAddress()) listener(answer.ok, answer.text);
    RemoteValueMap values;
    std::string why = answer.text;
    const bool ok = answer.ok && parseValues(answer.text, values, &why);
    FetchStatus status = FetchStatus::Success;
    {
        // Cancellation outranks both other outcomes, and a failed answer leaves the fetched map
        // alone. The in-flight flag is cleared before `done` runs, so `done` may start the next
        // fetch without being throttled.
        std::lock_guard lock(mutex_);
        inFlight_ = false;
        if (cancelled_) status = FetchStatus::Cancelled;
        else if (!ok) status = FetchStatus::Failure;
        else {
            fetched_ = std::move(values);
            fetchedMs_ = nowMs();
            hasFetched_ = true;
        }
    }
    if (status == FetchStatus::Failure)
        engine::log::warn("remote config: " + settings_.source + ": " + why + "; the last values stay in force");
    done(status);
}

void DesktopRemoteConfig::completeOnMainThread(SourceAnswer answer, Done done) {
    if (!settings_.toMainThread) {
        complete(answer, done);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (cancelled_) return;  // the run is over: nobody waits for this fetch
    }
    // The queued closure may run after the service is destroyed; the weak pointer has expired by
    // then and nothing happens. The check does not keep the service alive during `complete`, so
    // the service must be destroyed on the thread that drains the queue.
    settings_.toMainThread([this, alive = std::weak_ptr<const int>(alive_), answer = std::move(answer),
                            done = std::move(done)] {
        if (alive.lock()) complete(answer, done);
    });
}

void DesktopRemoteConfig::setAnswerListener(std::function<void(bool, const std::string&)> listener) {
    std::lock_guard lock(mutex_);
    answerListener_ = std::move(listener);
}

void DesktopRemoteConfig::replayAnswers() { replayed_ = true; }

void DesktopRemoteConfig::replayAnswer(bool ok, std::string bodyOrError) {
    if (!waitingForReplay_) {
        engine::log::warn("remote config: " + settings_.source +
                          ": a recorded answer came with no fetch waiting; dropped");
        return;
    }
    // The slot is emptied before the hand-over, so a second recorded answer arriving before
    // another fetch is dropped instead of completing the same fetch twice.
    completeOnMainThread({ok, std::move(bodyOrError)}, std::exchange(waitingForReplay_, nullptr));
}

void DesktopRemoteConfig::activate(std::function<void(bool)> done) {
    bool changed = false;
    {
        std::lock_guard lock(mutex_);
        if (hasFetched_) {
            // A newer fetch time alone counts as a change: {"a":"1"} fetched at 2000 over the same
            // values from 1000 reports true. A second call without a new fetch in between reports
            // false.
            changed = fetched_ != active_ || fetchedMs_ != activeFetchMs_;
            active_ = fetched_;
            activeFetchMs_ = fetchedMs_;
            hasFetched_ = false;
            saveCache();
        }
    }
    done(changed);
}

std::string DesktopRemoteConfig::getValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    // Presence decides, not content: an active value of "" hides a default of "x". A key in
    // neither map also gives "".
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return "";
}

int64_t DesktopRemoteConfig::lastFetchTimeMs() const {
    std::lock_guard lock(mutex_);
    // A completed fetch counts before it is activated; the result is 0 when there has been no
    // fetch and no cache was loaded.
    return hasFetched_ ? fetchedMs_ : activeFetchMs_;
}

void DesktopRemoteConfig::subscribeMessaging(std::function<void(const std::string&)> onToken,
                                             std::function<void(const std::string&)> onMessage) {
    {
        std::lock_guard lock(mutex_);
        onMessage_ = std::move(onMessage);
    }
    if (settings_.pushToken.empty() || !onToken) return;
    answer([onToken = std::move(onToken), token = settings_.pushToken] { onToken(token); }, settings_.answerInline);
}

// Callers must not hold mutex_: inline work such as `complete` locks it again, and so does adding
// a worker. Finished threads stay in the list until the destructor joins them.
void DesktopRemoteConfig::answer(std::function<void()> work, bool onCallersThread) {
    if (onCallersThread) {
        work();
        return;
    }
    std::lock_guard lock(mutex_);
    workers_.emplace_back(std::move(work));
}

void DesktopRemoteConfig::deliverMessage(const std::string& text) {
    std::function<void(const std::string&)> receiver;
    {
        std::lock_guard lock(mutex_);
        receiver = onMessage_;
    }
    if (receiver) receiver(text);
}

}  // namespace platform::desktop
