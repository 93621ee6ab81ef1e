/*
 * Converts loosely typed JSON values to the ints and texts the ads policy holds, and scales ints
 * without overflow. Values that cannot be converted throw with the offending value in the message,
 * except in clampedScaledInt, which settles for the nearest int limit.
 */
#include "sdk/ads/json_number.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/json/json.h"
#include "sdk/ads/ads_text_formats.h"

namespace mygame::sdk {

int jsonToInt(const nlohmann::ordered_json& value) {
    // A double holds both int limits exactly, so the comparison is exact at the edges; NaN fails
    // both tests and is refused.
    auto fits = [](double d) {
        return d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max();
    };
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_number_integer()) {
        // Unsigned values are read as uint64_t, because one above the int64_t range would turn
        // negative if read as signed.
        auto v = value.is_number_unsigned() ? static_cast<double>(value.get<uint64_t>())
                                            : static_cast<double>(value.get<int64_t>());
        if (fits(v)) return static_cast<int>(v);
    } else if (value.is_number_float()) {
        // With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
        double v = std::nearbyint(value.get<double>());  // rounds half to even
        if (fits(v)) return static_cast<int>(v);
    } else if (value.is_string()) {
        if (auto v = readDecimal(value.get_ref<const std::string&>())) return *v;
    }
    throw std::runtime_error("not an integer: " + engine::json::write(value));
}

int scaledInt(int value, int scale, const char* key) {
    int64_t product = static_cast<int64_t>(value) * scale;
    // The clamped result differs from the product exactly when the product leaves the int range:
    // 3000000 x 1000 is 3000000000, clamped to 2147483647, so this throws.
    if (product != clampedScaledInt(value, scale))
        throw std::runtime_error(std::string(key) + " " + std::to_string(value) + " is out of range");
    return static_cast<int>(product);
}

int clampedScaledInt(int value, int scale) {
    int64_t product = static_cast<int64_t>(value) * scale;
    if (product > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (product < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(product);
}

const std::string& jsonToText(const nlohmann::ordered_json& value) {
    if (!value.is_string()) throw std::runtime_error("not a text: " + engine::json::write(value));
    // The reference points into value, which must outlive its use.
    return value.get_ref<const std::string&>();
}

}  // namespace mygame::sdk
