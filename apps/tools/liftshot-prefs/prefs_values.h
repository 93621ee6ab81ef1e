#pragma once
// Saved values as QA types them and as files hold them, with the store's own types: int (32-bit
// signed), float (32-bit, finite) and string (UTF-8). Every fault is a sentence naming the type
// and the value, or the key and the member, that are wrong.
//
// The export file is one JSON object, keys sorted, each value with its type:
//
//     {"MONEY_DATA_": {"type": "int", "value": 5000},
//      "HLEATH_VALUE_DATA_": {"type": "float", "value": 5},
//      "stageData": {"type": "string", "value": "{\"stage\":8,\"level\":2}"}}
//
// Floats are written as the shortest decimal that reads back as the same float, so an export of
// an import of an export is the same file, byte for byte.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/stored_value.h"

namespace liftshot::tools {

using SavedValues = std::map<std::string, engine::StoredValue, std::less<>>;

// "int", "float", "string".
const char* storedTypeName(engine::StoredType type);
std::optional<engine::StoredType> storedTypeNamed(std::string_view name);

// The value of `type` that `text` spells; nothing with the fault in `why`.
std::optional<engine::StoredValue> parseStoredValue(engine::StoredType type, std::string_view text, std::string* why);

// The value as `get` prints it: decimal for numbers (floats shortest), the text for strings.
std::string storedValueText(const engine::StoredValue& value);

// `text` in double quotes, escaped as JSON writes it, for messages and lists.
std::string inQuotes(std::string_view text);

// Whether `text` can stand in a JSON file as it is.
bool isValidUtf8(std::string_view text);

// The export file of `values`; nothing with the key that cannot be written in `why`.
std::optional<std::string> exportJson(const SavedValues& values, std::string* why);
// The values of an export file; nothing with the first fault (the key and what is wrong) in `why`.
std::optional<SavedValues> importJson(std::string_view text, std::string* why);

}  // namespace liftshot::tools
