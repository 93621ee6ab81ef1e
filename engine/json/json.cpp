/*
 * Turns text into Json values and back, and converts single numbers. Parsing takes two passes:
 * checkLimits() scans the raw bytes without recursion, and only text within the limits reaches the
 * library's parser, which does the full syntax check. A failure in either pass gives an empty
 * optional and a message, which parseOrThrow() turns into an exception.
 */
#include "engine/json/json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine::json {

std::string write(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::optional<LimitBreak> checkLimits(std::string_view text, size_t maxMembers) {
    // Per open level: whether it is an object, and its commas so far.
    struct Level {
        bool object;
        size_t commas;
    };
    Level levels[kMaxDepth];
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skipping the escaped character keeps an escaped quote from ending the string.
            // Unicode escapes need no more, as their hex digits are neither quotes nor
            // backslashes.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (depth == kMaxDepth) return LimitBreak{i, "nested deeper than " + std::to_string(kMaxDepth) + " levels"};
            levels[depth++] = {c == '{', 0};
        } else if (c == ']' || c == '}') {
            if (depth > 0) --depth;  // a stray one is the parser's to report
        } else if (c == ',' && depth > 0 && levels[depth - 1].object && ++levels[depth - 1].commas == maxMembers) {
            // An object has one comma fewer than members: with a limit of 3, the third comma
            // announces a fourth member.
            return LimitBreak{i, "an object with more than " + std::to_string(maxMembers) + " members"};
        }
    }
    return std::nullopt;
}

std::optional<Json> parse(std::string_view text, std::string* why, size_t maxMembers) {
    if (auto broken = checkLimits(text, maxMembers)) {
        // Offsets count from zero, the message from one.
        if (why) *why = broken->problem + " at byte " + std::to_string(broken->byte + 1);
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        if (why) *why = e.what();
        return std::nullopt;
    }
}

Json parseOrThrow(std::string_view text) {
    std::string why;
    auto value = parse(text, &why);
    if (!value) throw std::runtime_error(why);
    return std::move(*value);
}

std::optional<long long> toInteger(const Json& value) {
    switch (value.type()) {
        case Json::value_t::number_integer: return value.get<long long>();
        // The parser stores non-negative integers as unsigned, so plain numbers such as 5 arrive
        // here.
        case Json::value_t::number_unsigned: {
            auto u = value.get<unsigned long long>();
            if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return std::nullopt;
            return static_cast<long long>(u);
        }
        case Json::value_t::number_float: {
            // 2.5 gives 2 and 3.5 gives 4. The range check below is negated so that NaN, which
            // fails every comparison, is refused too.
            double rounded = std::nearbyint(value.get<double>());  // the default mode: halves to even
            // 2^63 is the first double above the range; the range's low end is exactly -2^63.
            if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0)) return std::nullopt;
            return static_cast<long long>(rounded);
        }
        case Json::value_t::string: {
            const std::string& s = value.get_ref<const std::string&>();
            size_t begin = s.find_first_not_of(" \t\r\n");
            size_t end = s.find_last_not_of(" \t\r\n");
            if (begin == std::string::npos) return std::nullopt;
            const char* first = s.data() + begin;
            const char* last = s.data() + end + 1;
            // "+5" is read as 5 and "+-5" is refused; a lone "+" leaves an empty range, which
            // from_chars rejects.
            if (*first == '+' && ++first != last && *first == '-') return std::nullopt;  // from_chars takes no plus
            long long n = 0;
            auto [ptr, ec] = std::from_chars(first, last, n);
            // Text left over after the digits fails the whole string, so "1.5" is refused although
            // the real 1.5 rounds to 2.
            if (ec != std::errc() || ptr != last) return std::nullopt;
            return n;
        }
        default: return std::nullopt;
    }
}

const char* typeName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "integer";
        case Json::value_t::number_float: return "real";
        case Json::value_t::string: return "string";
        case Json::value_t::array: return "array";
        case Json::value_t::object: return "object";
        default: return "binary";
    }
}

double widenFloat(float value) {
    if (!std::isfinite(value)) return value;
    // Ample for the shortest form of any finite float, so to_chars cannot run out of room.
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);  // shortest text that reads back as `value`
    double wide = value;
    std::from_chars(text, written.ptr, wide);
    return wide;
}

}  // namespace engine::json
