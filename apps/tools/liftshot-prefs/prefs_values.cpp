/*
 * Saved values pass through three forms here: text typed on a command line, the typed StoredValue,
 * and the JSON of an export file. parseStoredValue and importJson lead in, storedValueText and
 * exportJson lead out, and both ways in apply the same int and float limits before a value is
 * built. Type names come from one function, so the words written and the words accepted stay the
 * same. A fault gives an empty optional and a sentence in `why`, which is written without a null
 * check, so callers must pass a real string.
 */
#include "apps/tools/liftshot-prefs/prefs_values.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/json/json.h"

namespace liftshot::tools {
namespace {

using engine::StoredType;
using engine::StoredValue;
using json = engine::Json;


// The tag and its member are set together, because readers such as valueJson pick the member by
// the type alone.
StoredValue intValue(int i) {
    StoredValue v;
    v.type = StoredType::Int;
    v.i = i;
    return v;
}

StoredValue floatValue(float f) {
    StoredValue v;
    v.type = StoredType::Float;
    v.f = f;
    return v;
}

StoredValue stringValue(std::string s) {
    StoredValue v;
    v.type = StoredType::String;
    v.s = std::move(s);
    return v;
}

// Held as long long so that an import's 64-bit number is compared before it is narrowed to int.
constexpr long long kIntMin = std::numeric_limits<int>::min(), kIntMax = std::numeric_limits<int>::max();
// Reals from here up round to infinity as a float: the largest float and half its last step.
constexpr double kFloatRoundsToInfinity = std::numeric_limits<float>::max() + 0x1p103;
constexpr const char* kIntRange = " is out of the int range (-2147483648 to 2147483647)";

json valueJson(const StoredValue& v) {
    switch (v.type) {
        case StoredType::Int: return v.i;
        // A float cast straight to double would print the digits of its binary value, 0.1f as
        // 0.10000000149011612, where the export file promises the shortest decimal.
        case StoredType::Float: return engine::json::widenFloat(v.f);
        case StoredType::String: return v.s;
    }
    return nullptr;
}

// The stored value of one member of an import file: {"type": ..., "value": ...}.
std::optional<StoredValue> importEntry(const json& entry, std::string* why) {
    // Requiring exactly two members refuses an entry with an extra one instead of dropping it
    // silently. The lookups below are on a const object and cannot add a missing member, so both
    // names must be known to exist first.
    if (!entry.is_object() || entry.size() != 2 || !entry.contains("type") || !entry.contains("value")) {
        *why = "expected {\"type\": ..., \"value\": ...}, got " + entry.dump();
        return std::nullopt;
    }
    const json& type = entry["type"];
    const json& value = entry["value"];
    // A type that is not a string, such as 5 or null, takes the same path as an unknown name and
    // is shown in the fault as it stood in the file.
    auto stored = type.is_string() ? storedTypeNamed(type.get<std::string>()) : std::nullopt;
    if (!stored) {
        *why = "type " + type.dump() + " is not int, float or string";
        return std::nullopt;
    }
    switch (*stored) {
        case StoredType::Int: {
            // The JSON kind decides, not the amount: 5 is accepted, while 5.0 is read as a real
            // and refused.
            if (!value.is_number_integer()) {
                *why = "int value " + value.dump() + " is not a whole number";
                return std::nullopt;
            }
            // An unsigned number is compared as unsigned. Read as long long, 18446744073709551615
            // would become -1 and pass the range test.
            bool fits = value.is_number_unsigned()
                            ? value.get<unsigned long long>() <= static_cast<unsigned long long>(kIntMax)
                            : value.get<long long>() >= kIntMin && value.get<long long>() <= kIntMax;
            if (fits) return intValue(value.get<int>());
            *why = "int value " + value.dump() + kIntRange;
            return std::nullopt;
        }
        case StoredType::Float:
            // Whole JSON numbers count too, since a float of 5 is exported as plain 5.
            if (value.is_number()) {
                double d = value.get<double>();
                if (std::fabs(d) <= std::numeric_limits<float>::max()) return floatValue(static_cast<float>(d));
                // The largest float's shortest decimal (3.4028235e38) lies a little above it.
                if (std::fabs(d) < kFloatRoundsToInfinity)
                    return floatValue(std::copysign(std::numeric_limits<float>::max(), static_cast<float>(d)));
                *why = "float value " + value.dump() + " is out of the float range";
                return std::nullopt;
            }
            *why = "float value " + value.dump() + " is not a number";
            return std::nullopt;
        case StoredType::String:
            if (value.is_string()) return stringValue(value.get<std::string>());
            *why = "string value " + value.dump() + " is not a JSON string";
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

// These words are part of the export format and of the command line. storedTypeNamed compares
// against them, so renaming one makes files exported earlier unreadable.
const char* storedTypeName(StoredType type) {
    switch (type) {
        case StoredType::Int: return "int";
        case StoredType::Float: return "float";
        case StoredType::String: return "string";
    }
    return "?";
}

std::optional<StoredType> storedTypeNamed(std::string_view name) {
    // A new StoredType has to be added to this list as well, or its values could be exported under
    // a name that import does not know.
    for (StoredType t : {StoredType::Int, StoredType::Float, StoredType::String})
        if (name == storedTypeName(t)) return t;
    return std::nullopt;
}

std::optional<StoredValue> parseStoredValue(StoredType type, std::string_view text, std::string* why) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (type == StoredType::String) {
        if (isValidUtf8(text)) return stringValue(std::string(text));
        *why = "string value " + inQuotes(text) + " is not valid UTF-8";
        return std::nullopt;
    }
    if (type == StoredType::Int) {
        int i = 0;
        auto [ptr, ec] = std::from_chars(begin, end, i);
        // from_chars stops at the first character it cannot use and still reports success, so 12x
        // is caught only by ptr not having reached the end. It skips no leading space and takes no
        // plus sign, so those are refused too. 2147483648 fails with result_out_of_range, which
        // selects the message with the limits.
        if (ec == std::errc() && ptr == end && !text.empty()) return intValue(i);
        *why = "int value " + inQuotes(text) + (ec == std::errc::result_out_of_range ? kIntRange : " is not a whole number");
        return std::nullopt;
    }
    float f = 0;
    auto [ptr, ec] = std::from_chars(begin, end, f);
    // from_chars also reads inf and nan as floats, so finiteness needs its own test.
    if (ec == std::errc() && ptr == end && !text.empty() && std::isfinite(f)) return floatValue(f);
    *why = "float value " + inQuotes(text) +
           (ec == std::errc::result_out_of_range ? " is out of the float range"
            : ec == std::errc() && ptr == end    ? " is not a finite number"
                                                 : " is not a number");
    return std::nullopt;
}

std::string storedValueText(const StoredValue& value) {
    char text[32];
    switch (value.type) {
        case StoredType::Int: return std::to_string(value.i);
        // Without a precision, to_chars writes the shortest digits that read back as the same
        // float. The longest, such as -1.17549435e-38, take 15 characters, so 32 are enough and
        // the error code is not looked at.
        case StoredType::Float: return std::string(text, std::to_chars(text, text + sizeof text, value.f).ptr);
        case StoredType::String: return value.s;
    }
    return {};
}

// Written by the engine's writer and not by dump, because faults quote text that has just failed
// isValidUtf8, and dump throws on that.
std::string inQuotes(std::string_view text) { return engine::json::write(json(std::string(text))); }

// Validity is tested by the serializer itself, which throws type_error on bad bytes, so the answer
// agrees with what the dump in exportJson will accept. Each call copies and escapes the whole
// text.
bool isValidUtf8(std::string_view text) {
    try {
        (void)json(std::string(text)).dump();
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

std::optional<std::string> exportJson(const SavedValues& values, std::string* why) {
    json file = json::object();
    for (const auto& [key, value] : values) {
        // Every key and string is tested before the final dump, so bad text becomes a fault that
        // names its key instead of an exception.
        if (!isValidUtf8(key) || (value.type == StoredType::String && !isValidUtf8(value.s))) {
            *why = "key " + inQuotes(key) + " holds text that is not valid UTF-8 and cannot be written as JSON";
            return std::nullopt;
        }
        file[key] = {{"type", storedTypeName(value.type)}, {"value", valueJson(value)}};
    }
    return file.dump(2) + "\n";
}

// All or nothing: the first fault returns no values, so a caller cannot apply half a file.
std::optional<SavedValues> importJson(std::string_view text, std::string* why) {
    std::string parseError;
    // The file is a whole store, one member a key; ordered members make a very large one slow
    // to read (each added member is looked up among those before it).
    constexpr size_t kMaxImportKeys = 50000;
    std::optional<json> parsed = engine::json::parse(text, &parseError, kMaxImportKeys);
    if (!parsed) {
        *why = "not JSON: " + parseError;
        return std::nullopt;
    }
    const json& file = *parsed;
    if (!file.is_object()) {
        *why = "expected an object of keys, got " + std::string(engine::json::typeName(file));
        return std::nullopt;
    }
    SavedValues values;
    for (const auto& [key, entry] : file.items()) {
        if (key.empty()) {
            *why = "a key is not empty";
            return std::nullopt;
        }
        // importEntry does not know the key, so its sentence is collected here and given one, as
        // in: key "MONEY_DATA_": int value 5.5 is not a whole number.
        std::string fault;
        auto value = importEntry(entry, &fault);
        if (!value) {
            *why = "key " + inQuotes(key) + ": " + fault;
            return std::nullopt;
        }
        values.emplace(key, std::move(*value));
    }
    return values;
}

}  // namespace liftshot::tools
