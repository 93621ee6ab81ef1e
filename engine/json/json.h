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

// The value in `text`, or nothing with the parser's message in `why`.
std::optional<Json> parse(std::string_view text, std::string* why = nullptr);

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
