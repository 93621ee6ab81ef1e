#pragma once
// The SDK's HTTP client: GET and POST with an optional time-out and an optional file cache of
// answers, the time from the studio's API server, and the registry of typed API objects.
//
// Guarantees:
// - Every answer, cached or not, reaches its callback on the main thread, from this component's
//   update, never inside the call that asked for it. A missing callback is skipped.
// - Only trusted addresses are requested (https, or http to a loopback host); anything else is
//   answered (false, why) without a request. Redirects are followed to https only.
// - With `isgetCache`, a cached answer longer than 5 characters is handed over 0.2 s later and no
//   request is made, with or without a network connection. With `isCache`, a successful answer
//   is written to the cache when both the address and the answer are longer than 5 characters.
// - Requests run independently and may overlap. Destroying the component drops what is in
//   flight; those callbacks never run.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/main_queue.h"
#include "engine/net/http.h"
#include "sdk/api/base_api.h"

namespace Myapi {

class ApiManager : public engine::Component {
public:
    static ApiManager* Instance;  // the first created
    static constexpr const char* API_GIFT_CODE = "checkgiftcode?";
    // The API server's page whose "date" header is the trusted time.
    static constexpr const char* API_TIME = "time";

    using Result = std::function<void(bool ok, const std::string& text)>;
    using TimeResult = std::function<void(bool ok, int64_t ms)>;

    bool isLoading = false;  // a request is in flight
    std::vector<std::unique_ptr<BaseApi>> listApi;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    ~ApiManager() override;

    // `timeout` in seconds; 0 or less: none.
    void getRequest(const std::string& urlget, Result result, double timeout = 0, bool isgetCache = false,
                    bool isCache = false);
    // Empty body.
    void postRequest(const std::string& urlpost, Result result, double timeout = 0, bool isgetCache = false,
                     bool isCache = false);
    // A text body, sent form-encoded.
    void postRequest(const std::string& urlpost, const std::string& data, Result result, double timeout = 0,
                     bool isgetCache = false, bool isCache = false);
    // Raw bytes sent with "Content-Type" = "application/json".
    void postRequest(const std::string& urlpost, const std::vector<uint8_t>& bytes, Result result, double timeout = 0,
                     bool isgetCache = false, bool isCache = false);
    // A multipart form: each field a form field; each file a part named by its key, read from the
    // path it maps to, under that file's name.
    void postRequest(const std::string& urlpost, const std::map<std::string, std::string>& field,
                     const std::map<std::string, std::string>& dicfiles, Result result, double timeout = 0,
                     bool isgetCache = false, bool isCache = false);

    // The API server's time ("date" header of its time page) in ms since 1970 UTC; (false, -1)
    // when it cannot be had.
    void getTimeOnline(TimeResult result);

    // The first registered API object of type T, or null.
    template <class T>
    T* checkApi() const {
        for (const auto& api : listApi)
            if (auto* typed = dynamic_cast<T*>(api.get())) return typed;
        return nullptr;
    }
    template <class T>
    T* registerApi(std::unique_ptr<T> api) {
        T* raw = api.get();
        listApi.push_back(std::move(api));
        return raw;
    }

    // Runs `action` on the main thread at least `seconds` later (real time), while this lives.
    void later(double seconds, std::function<void()> action);

private:
    // Refuses untrusted addresses; otherwise sends with the API's TLS and redirect rules.
    void sendChecked(engine::net::Request request, engine::net::Callback onAnswer);
    void send(engine::net::Request request, Result result, bool isgetCache, bool isCache);
    bool handOverCached(const std::string& url, const Result& result);
    void saveCache(const std::string& url, const std::string& text);

    engine::MainQueue answers_;
    std::unique_ptr<engine::net::HttpClient> http_;
    int inFlight_ = 0;
};

}  // namespace Myapi
