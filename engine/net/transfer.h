#pragma once
// One request as a libcurl easy handle: set up from a Request, collecting the answer's status
// line, headers and body as it arrives. Lives on the client's worker thread.
#include <curl/curl.h>

#include <string>

#include "engine/net/http.h"

namespace engine::net {

class Transfer {
public:
    Transfer(RequestId id, Request request) : id_(id), request_(std::move(request)) {}
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Makes the easy handle; false, with the reason in `why`, when the request cannot be made.
    bool prepare(std::string* why);
    // The answer, once libcurl reports the transfer done with `result`.
    Response finish(CURLcode result);

    CURL* handle() const { return easy_; }
    RequestId id() const { return id_; }

private:
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    static size_t onHeader(char* data, size_t size, size_t count, void* self);

    RequestId id_;
    Request request_;
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    curl_mime* mime_ = nullptr;
    Response response_;
    std::string limitBroken_;  // why the answer was cut off, when it broke a limit
    std::string reason_;       // of the last status line: "Not Found"
    char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine::net
