#include "engine/core/utf8.h"

namespace engine::utf8 {
namespace {

// The length of the well-formed sequence at the start of `text`, or 0 when its first byte does
// not start one.
size_t sequenceLength(std::string_view text) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char b0 = byte(0);
    if (b0 < 0x80) return 1;
    size_t n;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) n = 2;
    else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        if (b0 == 0xE0) low = 0xA0;   // overlong
        if (b0 == 0xED) high = 0x9F;  // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        if (b0 == 0xF0) low = 0x90;   // overlong
        if (b0 == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < n) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < n; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    return n;
}

}  // namespace

bool isValid(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        size_t n = sequenceLength(text.substr(i));
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string escapeInvalid(std::string_view text) {
    if (isValid(text)) return std::string(text);
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size();) {
        if (size_t n = sequenceLength(text.substr(i))) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            auto b = static_cast<unsigned char>(text[i++]);
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 15];
        }
    }
    return out;
}

}  // namespace engine::utf8
