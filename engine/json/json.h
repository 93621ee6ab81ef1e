#pragma once
// JSON text for records and configuration, on nlohmann::ordered_json: members keep the order they
// were added in (a record writes its fields in declaration order) and text is compact, with no
// white space: {"stage":1,"level":0}.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

namespace json {

// Compact text. Invalid UTF-8 in strings is replaced, so writing never fails.
std::string write(const Json& value);

// Arrays and objects nested deeper than this are refused before parsing: everything that walks a
// value (writing it, binding content, the SDK's readers) recurses, and outside text may nest
// without end. Shipped content and remote configuration nest fewer than 20 levels.
inline constexpr int kMaxDepth = 256;
// Objects keep their members in order, and adding a member looks through those before it, so
// an object with very many members takes quadratic time; no record or table of ours comes near.
inline constexpr size_t kMaxMembers = 10000;

// Where `text` breaks one of the limits above, if it does: the offset of the byte (the bracket
// that opens one level too many, the comma before one member too many) and the problem. What
// lies inside strings does not count. A reader whose objects are tables of many keys (a whole
// store's export) may allow more members.
struct LimitBreak {
    size_t byte;
    std::string problem;
};
std::optional<LimitBreak> checkLimits(std::string_view text, size_t maxMembers = kMaxMembers);

// The value in `text`, or nothing with the parser's message in `why` (also for text nested
// breaking a limit above and for numbers out of the double range, such as 1e400).
std::optional<Json> parse(std::string_view text, std::string* why = nullptr, size_t maxMembers = kMaxMembers);

// The same, throwing std::runtime_error with that message where the text is not a value.
Json parseOrThrow(std::string_view text);

// A number that may arrive as an integer, a real (rounded to the nearest, halves to even) or a
// string of decimal digits with an optional sign (white space around it allowed). Nothing for
// any other value, a fraction in a string, or a value outside the 64-bit range.
std::optional<long long> toInteger(const Json& value);

// The type of `value` for messages: "null", "boolean", "integer", "real", "string", "array", "object".
const char* typeName(const Json& value);

// The JSON number closest to `value` as written by a float: 0.1f becomes 0.1, not 0.10000000149011612.
double widenFloat(float value);

}  // namespace json
}  // namespace engine
