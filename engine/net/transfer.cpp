/*
 * Turns one Request into a configured libcurl easy handle and gathers its answer. prepare() must
 * succeed before the handle joins the multi handle; libcurl then calls onHeader and onBody as data
 * arrives, and finish() turns the result into a Response. When a callback stops an answer for
 * breaking a limit, it leaves the reason in limitBroken_, which finish() puts before libcurl's own
 * error. The handle holds pointers into the object, so the Transfer must stay in place until the
 * handle is freed.
 */
#include "engine/net/transfer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace engine::net {
namespace {

std::string trim(std::string_view s) {
    // Also strips the line end that libcurl leaves on header lines; text of nothing but white
    // space gives an empty string.
    size_t begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return {};
    size_t end = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(begin, end - begin + 1));
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool readable(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // On some platforms opening a directory as a stream succeeds, hence the second test.
    return in.good() && !std::filesystem::is_directory(path);
}

}  // namespace

Transfer::~Transfer() {
    // The easy handle goes first, because it still refers to the header list and the form. Both of
    // their free functions accept null, so a Transfer that was never prepared, or only partly, can
    // be destroyed too.
    if (easy_) curl_easy_cleanup(easy_);
    curl_slist_free_all(headers_);
    curl_mime_free(mime_);
}

bool Transfer::prepare(std::string* why) {
    easy_ = curl_easy_init();
    if (!easy_) {
        *why = "cannot start a request";
        return false;
    }
    curl_easy_setopt(easy_, CURLOPT_URL, request_.url.c_str());
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
    // Keeps libcurl from using signals for time-outs, which does not work well with several
    // threads.
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_USERAGENT, "Liftshot");
    curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "");  // whatever libcurl can decode
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, request_.httpsRedirectsOnly ? "https" : "http,https");
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request_.caFile.empty()) curl_easy_setopt(easy_, CURLOPT_CAINFO, request_.caFile.c_str());
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    // A declared length past the limit fails before the body comes; an answer that stalls ends
    // even without a time-out.
    curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request_.maxBodyBytes));
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // At least 1, because 0 would switch the stall check off.
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, std::max(1L, request_.stallSeconds));
    // With 0 no limit is set. A tiny time-out must not round down to 0, which libcurl takes as
    // none: 0.0002 s rounds to 0 ms and is raised to 1.
    if (request_.timeoutSeconds > 0)
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, std::max(1L, std::lround(request_.timeoutSeconds * 1000)));

    if (request_.method == Request::Method::Post) {
        // Without this libcurl waits up to a second for "100 Continue" before sending a large body.
        headers_ = curl_slist_append(headers_, "Expect:");
        if (request_.multipart()) {
            mime_ = curl_mime_init(easy_);
            for (const auto& [name, value] : request_.fields) {
                curl_mimepart* part = curl_mime_addpart(mime_);
                curl_mime_name(part, name.c_str());
                curl_mime_data(part, value.data(), value.size());
            }
            for (const auto& [name, path] : request_.files) {
                // Tested before the transfer starts, so that the error can name the file and the
                // form part. What was built so far is freed by the destructor.
                if (!readable(path)) {
                    *why = "cannot read the file " + path + " for the form part " + name;
                    return false;
                }
                curl_mimepart* part = curl_mime_addpart(mime_);
                curl_mime_name(part, name.c_str());
                curl_mime_filedata(part, path.c_str());  // the part's file name is the path's last name
                curl_mime_type(part, "application/octet-stream");
            }
            curl_easy_setopt(easy_, CURLOPT_MIMEPOST, mime_);
        } else {
            curl_easy_setopt(easy_, CURLOPT_POST, 1L);
            // libcurl keeps this pointer without copying, so the body must stay unchanged in
            // request_ until the transfer ends. The explicit size lets the body contain zero
            // bytes.
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, request_.body.data());
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
            // Without a type, libcurl adds its own default for a POST,
            // application/x-www-form-urlencoded.
            if (!request_.contentType.empty())
                headers_ = curl_slist_append(headers_, ("Content-Type: " + request_.contentType).c_str());
        }
    }
    // Set once the list is complete; libcurl keeps the list itself, not a copy, until the handle
    // is freed.
    if (headers_) curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
    return true;
}

size_t Transfer::onBody(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    // A body without a declared length is cut off here, at the limit, not buffered whole.
    size_t limit = t->request_.maxBodyBytes;
    // Counts bytes after decompression, which the declared length does not show. With the default
    // limit, a body of exactly 16777216 bytes passes and one byte more ends the transfer.
    if (t->response_.body.size() + size * count > limit) {
        t->limitBroken_ = "the answer is larger than " + std::to_string(limit) + " bytes";
        return 0;  // ends the transfer
    }
    t->response_.body.append(data, size * count);
    return size * count;
}

size_t Transfer::onHeader(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    std::string_view line(data, size * count);
    if (t->response_.headers.size() >= kMaxHeaders) {
        t->limitBroken_ = "the answer has more than " + std::to_string(kMaxHeaders) + " headers";
        return 0;
    }
    if (line.rfind("HTTP/", 0) == 0) {
        // A new answer (after a redirect or "100 Continue"): only the last one's headers count.
        t->response_.headers.clear();
        // In "HTTP/1.1 404 Not Found" the spaces found are at 8 and 12, and the rest gives "Not
        // Found". A status line without a reason leaves it empty.
        size_t code = line.find(' ');
        size_t reason = code == std::string_view::npos ? code : line.find(' ', code + 1);
        t->reason_ = reason == std::string_view::npos ? std::string() : trim(line.substr(reason + 1));
    } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
        // Split at the first colon only, so "Date: 10:30" becomes "date" and "10:30".
        t->response_.headers.emplace_back(lower(trim(line.substr(0, colon))), trim(line.substr(colon + 1)));
    }
    return size * count;
}

Response Transfer::finish(CURLcode result) {
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response_.status);
    // Here libcurl refused the answer by its declared length, before onBody saw any of it; the
    // error gets the same words as a body cut off there.
    if (result == CURLE_FILESIZE_EXCEEDED && limitBroken_.empty())
        limitBroken_ = "the answer is larger than " + std::to_string(request_.maxBodyBytes) + " bytes";
    // Comes before the other cases, since a callback that stops the transfer makes libcurl report
    // a mere write error. The partial body is dropped here, whereas an answer such as a 404 keeps
    // its body.
    if (!limitBroken_.empty()) {
        response_.error = limitBroken_;
        response_.body.clear();
    } else if (result != CURLE_OK) {
        response_.error = curl_easy_strerror(result);
        if (errorText_[0]) response_.error += std::string(": ") + errorText_;
    } else if (response_.status < 200 || response_.status > 299) {
        response_.error = "HTTP " + std::to_string(response_.status) + (reason_.empty() ? "" : " " + reason_);
    } else {
        response_.ok = true;
    }
    // Moves the answer out, so finish() can be called only once per transfer.
    return std::move(response_);
}

}  // namespace engine::net
