/*
 * Percent-encodes text byte by byte for form bodies, so a UTF-8 character becomes one escape per
 * byte: é (C3 A9) gives %C3%A9.
 */
#include "engine/net/http.h"

namespace engine::net {

std::string formEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3 / 2);
    // Unsigned, because a negative char would make c >> 4 index before kHex.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace engine::net
