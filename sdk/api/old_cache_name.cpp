/*
 * Rebuilds the file name an address had in the old cache, without touching the disk: the address
 * is split at its last dot, the front is encoded and the ending is put back. Any result that is
 * not a plain file name gives none.
 */
#include "sdk/api/old_cache_name.h"

#include <algorithm>
#include <cctype>

namespace Myapi {
namespace {

constexpr size_t kLongestFileName = 255;

std::string base64(const std::string& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
    }
    return out;
}

bool plainExtension(const std::string& extension) {
    return extension.size() >= 3 && extension.size() <= 5 && extension[0] == '.' &&
           std::all_of(extension.begin() + 1, extension.end(), [](unsigned char c) { return std::isalnum(c); });
}

}  // namespace

std::optional<std::string> oldCacheName(const std::string& url) {
    std::string base = url;
    std::string extension = ".txt";
    // The length counts the dot, so ".json" (5) is split off, while an address ending in ".html5"
    // (6) is encoded whole and gets ".txt".
    if (size_t dot = url.rfind('.'); dot != std::string::npos && url.size() - dot >= 3 && url.size() - dot <= 5) {
        base = url.substr(0, dot);
        extension = url.substr(dot);
    }
    if (base.empty() || !plainExtension(extension)) return std::nullopt;
    std::string name = base64(base);
    std::replace(name.begin(), name.end(), '/', '_');
    name += extension;
    // Base64 makes 4 characters of every 3 bytes begun: with ".txt", a base of 186 bytes gives 248
    // + 4 = 252 and fits, one of 187 gives 256 and does not.
    if (name.size() > kLongestFileName) return std::nullopt;
    return name;
}

}  // namespace Myapi
