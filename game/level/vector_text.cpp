/*
 * Converts between a vector and its comma-separated text. Both parsers go through readParts(),
 * which fills in what it can and flags each part: parseVectorText() refuses the text if a flag is
 * false, while vectorFromText() ignores the flags.
 */
#include "game/level/vector_text.h"

#include <charconv>
#include <cmath>

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::optional<float> number(std::string_view part) {
    part = trimmed(part);
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);  // from_chars refuses a leading '+'
    float value = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The number must use up the whole part: from_chars alone would accept "1.5x" and stop after
    // 1.5.
    if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
    return value;
}

// Reads the first three comma-separated parts; `ok[i]` says whether part i was a number.
engine::Vec3 readParts(std::string_view text, bool ok[3]) {
    engine::Vec3 v;
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        ok[i] = false;
        if (start > text.size()) continue;  // fewer than three parts
        size_t comma = text.find(',', start);
        size_t end = comma == std::string_view::npos ? text.size() : comma;
        if (auto n = number(text.substr(start, end - start))) {
            ok[i] = true;
            v[i] = *n;
        }
        // Without a further comma, start lands one past the end, and the check above skips the
        // remaining parts before substr could throw. "1," leaves start equal to the size, which
        // reads as an empty part and fails in number().
        start = end + 1;
    }
    return v;
}

}  // namespace

std::optional<engine::Vec3> parseVectorText(std::string_view text) {
    bool ok[3];
    engine::Vec3 v = readParts(text, ok);
    if (!ok[0] || !ok[1] || !ok[2]) return std::nullopt;
    return v;
}

engine::Vec3 vectorFromText(std::string_view text) {
    bool ok[3];
    return readParts(text, ok);
}

bool isFinite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string vectorToText(engine::Vec3 v) {
    std::string out;
    for (int i = 0; i < 3; ++i) {
        char buf[32];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v[i]);
        (void)ec;  // 32 characters hold any float
        if (i) out += ',';
        // to_chars writes no terminating zero, so the text is appended by its end pointer.
        out.append(buf, end);
    }
    return out;
}
