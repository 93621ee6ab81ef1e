#pragma once
// Web requests on libcurl, run on a thread of the client's own; every answer is handed to the
// callback on the main thread, through the MainQueue the client was given (whoever drains that
// queue each frame delivers the answers). TLS certificates and host names are verified; only
// http and https are followed, redirects included (only https when the request says so).
//
//     engine::net::HttpClient http(queue);
//     http.get("https://example.com/time", 5, [](const engine::net::Response& r) {
//         if (r.ok) use(r.body, r.header("date")); else engine::log::warn(r.error);
//     });
//
// Send and cancel from the main thread. Destroying the client cancels what is in flight; those
// callbacks never run.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/main_queue.h"

namespace engine::net {

// Limits of an answer, which comes from outside: a server (or anything posing as one) may send
// without end. Past them the request fails with the limit named in Response::error. The body
// limit is the request's own (Request::maxBodyBytes), this default when it sets none; an answer
// that stalls (under 1 byte a second for Request::stallSeconds, a minute) ends even without a
// time-out.
inline constexpr size_t kDefaultMaxBodyBytes = 16u << 20;  // 16 MiB: remote configuration and API answers are kilobytes
inline constexpr size_t kMaxHeaders = 200;

struct Request {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string url;
    std::string body;                  // sent as it is (POST)
    std::string contentType;           // the body's Content-Type, when not empty
    std::vector<std::pair<std::string, std::string>> fields;  // multipart form fields (POST)
    std::vector<std::pair<std::string, std::string>> files;   // multipart file parts: name, file path
    double timeoutSeconds = 0;         // the whole request; 0 waits as long as it takes
    bool httpsRedirectsOnly = false;   // a redirect to anything but https fails the request
    std::string caFile;                // trust only the authorities in this PEM file; empty: the system's
    size_t maxBodyBytes = kDefaultMaxBodyBytes;  // an answer body past this many bytes fails the request
    long stallSeconds = 60;            // under 1 byte a second for this long fails the request

    bool multipart() const { return !fields.empty() || !files.empty(); }
};

struct Response {
    bool ok = false;         // an answer with status 200 to 299 arrived
    long status = 0;         // 0 when no answer arrived
    std::string body;
    std::string error;       // why it failed: "HTTP 404 Not Found", "Timeout was reached: ..."
    std::vector<std::pair<std::string, std::string>> headers;  // of the last answer, names in lower case

    // The first header of that name (any case), or "".
    std::string header(std::string_view name) const;
};

using RequestId = uint64_t;
using Callback = std::function<void(const Response&)>;

// `text` as application/x-www-form-urlencoded: letters, digits and -._~ kept, space as +, the rest %XX.
std::string formEncode(std::string_view text);

class HttpClient {
public:
    // `deliverTo` must outlive the client; answers still queued after the client is gone do nothing.
    explicit HttpClient(MainQueue& deliverTo);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    RequestId send(Request request, Callback callback);

    RequestId get(std::string url, double timeoutSeconds, Callback callback);
    // POST with an empty body.
    RequestId post(std::string url, double timeoutSeconds, Callback callback);
    // POST of `text` form-encoded (formEncode), Content-Type application/x-www-form-urlencoded.
    RequestId postForm(std::string url, std::string_view text, double timeoutSeconds, Callback callback);
    // POST of raw bytes with the given Content-Type.
    RequestId postBytes(std::string url, std::string bytes, std::string contentType, double timeoutSeconds,
                        Callback callback);
    // POST of a multipart form: each field a form field; each file a part named by its key with the
    // content of the file at the path it maps to, under that file's name. A file that cannot be read
    // fails the request.
    RequestId postMultipart(std::string url, const std::map<std::string, std::string>& fields,
                            const std::map<std::string, std::string>& files, double timeoutSeconds, Callback callback);

    // The callback of a cancelled request never runs.
    void cancel(RequestId id);
    void cancelAll();
    // Requests whose callback has not run yet.
    size_t pending() const;

private:
    struct Shared;
    class Worker;
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<Worker> worker_;
};

}  // namespace engine::net
