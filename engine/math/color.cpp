/*
 * Blends colours and reads them from text, given as hex digits after a hash sign or as a name.
 * Both forms end in fromRgba(), which splits a 32-bit number with red in the top byte and alpha in
 * the lowest. Case is ignored, and other text gives an empty result.
 */
#include "engine/math/color.h"

#include <cctype>
#include <string>

#include "engine/math/mathf.h"

namespace engine {
namespace {

struct Named {
    const char* name;
    unsigned rgba;
};

// The names that rich text understands.
constexpr Named kNamed[] = {
    {"aqua", 0x00ffffff},      {"black", 0x000000ff},  {"blue", 0x0000ffff},   {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},      {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},      {"gray", 0x808080ff},   {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff},   {"maroon", 0x800000ff}, {"navy", 0x000080ff},   {"olive", 0x808000ff},
    {"orange", 0xffa500ff},    {"purple", 0x800080ff}, {"red", 0xff0000ff},    {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},      {"white", 0xffffffff},  {"yellow", 0xffff00ff}, {"clear", 0x00000000},
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // tolower() is undefined for negative values, which a plain char may hold, hence the cast.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

Color fromRgba(unsigned v) { return Color::fromBytes(v >> 24 & 0xff, v >> 16 & 0xff, v >> 8 & 0xff, v & 0xff); }

}  // namespace

Color Color::lerp(Color a, Color b, float t) {
    // A t outside 0 to 1 gives the nearer end colour.
    t = mathf::clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::optional<Color> Color::parse(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        std::string_view hex = text.substr(1);
        std::string digits;
        if (hex.size() == 3 || hex.size() == 4) {
            // Short forms double each digit: f80 becomes ff8800, then ff8800ff with the opaque
            // alpha added below.
            for (char c : hex) digits += std::string(2, c);
        } else if (hex.size() == 6 || hex.size() == 8) {
            digits = hex;
        } else {
            return std::nullopt;
        }
        if (digits.size() == 6) digits += "ff";
        unsigned v = 0;
        for (char c : digits) {
            int d = hexDigit(c);
            if (d < 0) return std::nullopt;
            // Eight digits of four bits fill the 32 bits exactly, so the first pair ends up as
            // red.
            v = v << 4 | static_cast<unsigned>(d);
        }
        return fromRgba(v);
    }
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const Named& n : kNamed)
        if (lower == n.name) return fromRgba(n.rgba);
    return std::nullopt;
}

}  // namespace engine
