/*
 * Builds a cache file name from an address's encoded base and its extension.
 */
#include "sdk/api/cache_name.h"

#include <algorithm>

namespace Myapi {
namespace {

// Each 3 bytes become 4 digits, with "=" filling a short last group: "Man" gives "TWFu", "a" gives
// "YQ==".
std::string base64(const std::string& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // The unsigned cast keeps bytes from 0x80 up from spreading sign bits over the group.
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

}  // namespace

std::string url2nameData(const std::string& url, int typeData) {
    std::string base = url;
    std::string extension = typeData == 1 ? ".jpg" : typeData == 0 ? ".txt" : ".dat";
    if (size_t dot = url.rfind('.'); dot != std::string::npos) {
        size_t length = url.size() - dot;
        // The length counts the dot, so "a.png" has 4 and becomes "YQ==.png".
        if (length >= 3 && length <= 5) {
            base = url.substr(0, dot);
            extension = url.substr(dot);
        }
    }
    std::string name = base64(base);
    // A "/" would otherwise split the name into folders.
    std::replace(name.begin(), name.end(), '/', '_');
    return name + extension;
}

}  // namespace Myapi
