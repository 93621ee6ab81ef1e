/*
 * Turns the public request calls into HTTP requests and hands their outcomes back through one
 * queue. The request methods only fill a Request; send then tries the file cache, and sendChecked
 * vets the address and counts what is in flight. Cached texts and refusals are posted to answers_,
 * the queue the client is also built on, so callbacks run only while update keeps draining it.
 * awake must come before the first request, because it creates the client.
 */
#include "sdk/api/api_manager.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/bounded_file.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/storage/cache_name.h"
#include "sdk/api/api_address.h"
#include "sdk/api/api_settings.h"
#include "sdk/api/base_api.h"
#include "sdk/api/http_date.h"
#include "sdk/api/log_event_api.h"
#include "sdk/api/old_cache_name.h"

namespace Myapi {

ApiManager* ApiManager::Instance = nullptr;

namespace {

constexpr double kCacheHandOverSeconds = 0.2;
constexpr double kTimeRequestSeconds = 10;
constexpr size_t kShortestCachedText = 6;  // longer than 5 characters

std::string cachePath(const std::string& url) {
    return engine::folders::cacheFilePath(engine::folders::cacheFileName(url, 0));
}

// An answer an older version cached under its old name moves to its new one.
void adoptOldCache(const std::string& url, const std::string& path) {
    std::optional<std::string> oldName = oldCacheName(url);
    if (!oldName) return;
    const std::string oldPath = engine::folders::cacheFilePath(*oldName);
    std::error_code why;
    if (!std::filesystem::is_regular_file(oldPath, why)) return;
    // A failed move is only logged: handOverCached looks for the new path again, finds nothing and
    // lets the request go out.
    std::filesystem::rename(oldPath, path, why);
    if (why) engine::log::warn("mysdk: ApiManager-getCache err=cannot move " + oldPath + ": " + why.message());
}

}  // namespace

void ApiManager::awake() {
    if (!Instance) Instance = this;
    http_ = std::make_unique<engine::net::HttpClient>(answers_);
}

void ApiManager::start() {
    // Entries a last run could not deliver go out as soon as the client can send them.
    if (Instance == this) LogEventApi::Instance().resume();
}

// Unscaled time keeps the delays given to later in real seconds when game time is slowed or
// paused.
void ApiManager::update() { answers_.drain(world().time().unscaledTime); }

// Clearing Instance makes the same test in the destructor fail, so clientGone is not called twice
// for one manager.
void ApiManager::onDestroy() {
    if (Instance != this) return;
    LogEventApi::clientGone();
    Instance = nullptr;
}

ApiManager::~ApiManager() {
    if (Instance == this) {
        LogEventApi::clientGone();  // also when the world goes without destroying its objects one by one
        Instance = nullptr;
    }
    // The client was built on answers_, so it goes while that queue still exists. Members then die
    // in reverse order of declaration: answers_ before listApi, so queued callbacks go before the
    // API objects they point to.
    http_.reset();
}

void ApiManager::later(double seconds, std::function<void()> action) { answers_.post(std::move(action), seconds); }

// True means the text is queued and send must make no request. A file that is missing, cannot be
// read within the size limit or is too short gives false, and the request goes out as usual.
bool ApiManager::handOverCached(const std::string& url, const Result& result) {
    const std::string path = cachePath(url);
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) adoptOldCache(url, path);
    if (!std::filesystem::exists(path, missing)) return false;
    std::string why;
    auto text = engine::readBoundedFile(path, engine::net::kDefaultMaxBodyBytes, &why);
    if (!text) {
        engine::log::warn("mysdk: ApiManager-getCache err=" + path + " " + why);
        return false;
    }
    std::string cached = std::move(*text);
    if (cached.size() < kShortestCachedText) return false;
    // Both values are captured by copy, since the references passed in may be gone when the delay
    // ends.
    later(kCacheHandOverSeconds, [result, cached] {
        if (result) result(true, cached);
    });
    return true;
}

void ApiManager::saveCache(const std::string& url, const std::string& text) {
    if (url.size() < kShortestCachedText || text.size() < kShortestCachedText) return;
    const std::string path = cachePath(url);
    // The text goes to a side file that is then renamed over the real one, so a reader never meets
    // a half-written answer.
    const std::string partial = path + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing here brings out write errors that the stream's destructor would swallow; on
        // failure the earlier cached answer stays in place.
        if (!out.flush()) {
            engine::log::warn("mysdk: ApiManager-saveCache err=cannot write " + partial);
            return;
        }
    }
    std::error_code why;
    std::filesystem::rename(partial, path, why);
    if (why) engine::log::warn("mysdk: ApiManager-saveCache err=" + why.message());
}

void ApiManager::sendChecked(engine::net::Request request, engine::net::Callback onAnswer) {
    if (!isTrustedAddress(request.url)) {
        engine::net::Response refused;
        refused.error = "refused " + withoutQuery(request.url) + ": not https and not a loopback address";
        engine::log::warn("mysdk: ApiManager " + refused.error);
        // Even a refusal goes through the queue, so onAnswer never runs inside the caller's own
        // call.
        later(0, [onAnswer, refused] { onAnswer(refused); });
        return;
    }
    request.httpsRedirectsOnly = true;
    request.caFile = ApiSettings::current().caFile;
    ++inFlight_;
    isLoading = true;
    http_->send(std::move(request), [this, onAnswer](const engine::net::Response& r) {
        // The count drops before onAnswer runs. With two requests in flight the first answer
        // leaves 1 and isLoading true, the second leaves 0 and false; a callback that sends again
        // sets it back to true.
        isLoading = --inFlight_ > 0;
        onAnswer(r);
    });
}

void ApiManager::send(engine::net::Request request, Result result, bool isgetCache, bool isCache) {
    if (isgetCache && handOverCached(request.url, result)) return;
    // Copied before the move below, because the callback needs the address as its cache key.
    const std::string url = request.url;
    sendChecked(std::move(request), [this, url, result, isCache](const engine::net::Response& r) {
        // Saved before the check for a callback, so a request without one can still fill the
        // cache.
        if (r.ok && isCache) saveCache(url, r.body);
        if (!result) return;
        if (r.ok) result(true, r.body);
        else result(false, r.error);
    });
}

void ApiManager::getRequest(const std::string& urlget, Result result, double timeout, bool isgetCache, bool isCache) {
    engine::net::Request r;
    r.url = urlget;
    r.timeoutSeconds = timeout > 0 ? timeout : 0;
    send(std::move(r), std::move(result), isgetCache, isCache);
}

// The explicit empty vector selects the raw-bytes overload, so even this bodiless post is labelled
// as JSON.
void ApiManager::postRequest(const std::string& urlpost, Result result, double timeout, bool isgetCache, bool isCache) {
    postRequest(urlpost, std::vector<uint8_t>{}, std::move(result), timeout, isgetCache, isCache);
}

void ApiManager::postRequest(const std::string& urlpost, const std::string& data, Result result, double timeout,
                             bool isgetCache, bool isCache) {
    engine::net::Request r;
    r.method = engine::net::Request::Method::Post;
    r.url = urlpost;
    r.body = engine::net::formEncode(data);
    r.contentType = "application/x-www-form-urlencoded";
    r.timeoutSeconds = timeout > 0 ? timeout : 0;
    send(std::move(r), std::move(result), isgetCache, isCache);
}

void ApiManager::postRequest(const std::string& urlpost, const std::vector<uint8_t>& bytes, Result result,
                             double timeout, bool isgetCache, bool isCache) {
    engine::net::Request r;
    r.method = engine::net::Request::Method::Post;
    r.url = urlpost;
    r.body.assign(bytes.begin(), bytes.end());
    r.contentType = "application/json";
    r.timeoutSeconds = timeout > 0 ? timeout : 0;
    send(std::move(r), std::move(result), isgetCache, isCache);
}

void ApiManager::postRequest(const std::string& urlpost, const std::map<std::string, std::string>& field,
                             const std::map<std::string, std::string>& dicfiles, Result result, double timeout,
                             bool isgetCache, bool isCache) {
    engine::net::Request r;
    r.method = engine::net::Request::Method::Post;
    r.url = urlpost;
    r.fields.assign(field.begin(), field.end());
    r.files.assign(dicfiles.begin(), dicfiles.end());
    r.timeoutSeconds = timeout > 0 ? timeout : 0;
    send(std::move(r), std::move(result), isgetCache, isCache);
}

// Calls sendChecked directly, because the cache keeps only an answer's text and the time is in a
// header.
void ApiManager::getTimeOnline(TimeResult result) {
    engine::net::Request r;
    r.url = ApiSettings::current().apiBase() + API_TIME;
    r.timeoutSeconds = kTimeRequestSeconds;
    sendChecked(std::move(r), [result](const engine::net::Response& answer) {
        std::optional<int64_t> ms = answer.ok ? parseHttpDate(answer.header("date")) : std::nullopt;
        if (!ms) engine::log::warn("mysdk: ApiManager time failed: " + (answer.ok ? "no date header" : answer.error));
        if (result) result(ms.has_value(), ms.value_or(-1));
    });
}

}  // namespace Myapi
