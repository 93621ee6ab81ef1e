/*
 * Gives API objects request calls that carry an id. Each call builds a callback with route, checks
 * that a client exists and forwards to the matching ApiManager method; the outcome comes back
 * through that callback to onLoadOk or onLoadErr.
 */
#include "sdk/api/base_api.h"

#include "engine/core/log.h"
#include "sdk/api/api_manager.h"

namespace Myapi {
namespace {

// Without an ApiManager there is no client: the request fails at once, as a network error would.
bool haveClient(const std::function<void(bool, const std::string&)>& done) {
    if (ApiManager::Instance) return true;
    // Runs inside the caller's own request call, unlike the manager's answers, so onLoadErr can
    // arrive before that call returns.
    done(false, "no ApiManager in the scene");
    return false;
}

}  // namespace

// The id is captured by value, so overlapping requests each report their own. Nothing here checks
// for duplicates: two requests given the same id cannot be told apart.
std::function<void(bool, const std::string&)> BaseApi::route(int64_t idRequest) {
    return [this, idRequest](bool ok, const std::string& text) {
        // Logged before the split, so with isLogContent set the error texts show up too.
        if (isLogContent) engine::log::info("mysdk: api answer " + std::to_string(idRequest) + "=" + text);
        if (ok) onLoadOk(idRequest, text);
        else onLoadErr(idRequest, text);
    };
}

void BaseApi::GetRequest(int64_t idRequest, const std::string& url, double timeout, bool isgetCache, bool isCache) {
    auto done = route(idRequest);
    if (haveClient(done)) ApiManager::Instance->getRequest(url, done, timeout, isgetCache, isCache);
}

void BaseApi::PostRequest(int64_t idRequest, const std::string& url, double timeout, bool isgetCache, bool isCache) {
    auto done = route(idRequest);
    if (haveClient(done)) ApiManager::Instance->postRequest(url, done, timeout, isgetCache, isCache);
}

void BaseApi::PostRequest(int64_t idRequest, const std::string& url, const std::string& data, double timeout,
                          bool isgetCache, bool isCache) {
    auto done = route(idRequest);
    if (haveClient(done))
        ApiManager::Instance->postRequest(url, data, done, timeout, isgetCache, isCache);
}

void BaseApi::PostRequest(int64_t idRequest, const std::string& url, const std::vector<uint8_t>& bytes, double timeout,
                          bool isgetCache, bool isCache) {
    auto done = route(idRequest);
    if (haveClient(done))
        ApiManager::Instance->postRequest(url, bytes, done, timeout, isgetCache, isCache);
}

void BaseApi::PostRequest(int64_t idRequest, const std::string& url, const std::map<std::string, std::string>& field,
                          const std::map<std::string, std::string>& dicfiles, double timeout, bool isgetCache,
                          bool isCache) {
    auto done = route(idRequest);
    if (haveClient(done))
        ApiManager::Instance->postRequest(url, field, dicfiles, done, timeout, isgetCache, isCache);
}

}  // namespace Myapi
