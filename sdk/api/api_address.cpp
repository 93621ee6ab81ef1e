/*
 * Takes addresses apart by hand and decides which ones the API client may use. The checks build on
 * each other: hostOf needs a known scheme, isTrustedAddress needs a host, and isAllowedLogAddress
 * also compares that host with the configured servers.
 */
#include "sdk/api/api_address.h"

#include <algorithm>
#include <cctype>

#include "sdk/api/api_settings.h"

namespace Myapi {
namespace {

std::string lower(std::string s) {
    // The unsigned type matters, as tolower is undefined for negative values other than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// "https" or "http" in lower case, else "".
std::string schemeOf(const std::string& url) {
    size_t end = url.find("://");
    if (end == std::string::npos) return {};
    std::string scheme = lower(url.substr(0, end));
    return scheme == "https" || scheme == "http" ? scheme : std::string();
}

}  // namespace

std::string hostOf(const std::string& url) {
    if (schemeOf(url).empty()) return {};
    // The scheme was found above, so the separator exists and the sum is a valid position.
    size_t start = url.find("://") + 3;
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // User data ends at the last "@", so "u@h:81" leaves "h:81".
    if (size_t at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    // Brackets must be handled before the port is cut, because the address inside has colons
    // itself: "[::1]:80" gives "::1".
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        return close == std::string::npos ? std::string() : lower(authority.substr(1, close - 1));
    }
    return lower(authority.substr(0, authority.find(':')));
}

bool isTrustedAddress(const std::string& url) {
    std::string scheme = schemeOf(url);
    std::string host = hostOf(url);
    if (host.empty() || std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; }))
        return false;
    if (scheme == "https") return true;
    return scheme == "http" && (host == "127.0.0.1" || host == "localhost" || host == "::1");
}

std::string withoutQuery(const std::string& url) { return url.substr(0, url.find('?')); }

bool isAllowedLogAddress(const std::string& url) {
    if (!isTrustedAddress(url)) return false;
    const ApiSettings& s = ApiSettings::current();
    std::string host = hostOf(url);
    // Ports and paths are not compared, and an unset server is skipped.
    for (const std::string* configured : {&s.apiServer, &s.logServer})
        if (!configured->empty() && hostOf(*configured) == host) return true;
    return false;
}

}  // namespace Myapi
