#pragma once
// Remote values arrive as integers, reals or digit strings; the policy holds integers.
#include <nlohmann/json.hpp>

namespace mygame::sdk {

// Converts a JSON number, boolean or digit string to an int; throws std::runtime_error saying
// what the value was when it is none of these or does not fit.
int jsonToInt(const nlohmann::ordered_json& value);
// `value` x `scale` (seconds to milliseconds); throws, naming `key`, when it does not fit an int.
int scaledInt(int value, int scale, const char* key);
// `value` x `scale`, held at the int range: stored seconds read back as milliseconds.
int clampedScaledInt(int value, int scale);
// A JSON string's text; throws std::runtime_error for any other kind.
const std::string& jsonToText(const nlohmann::ordered_json& value);

}  // namespace mygame::sdk
