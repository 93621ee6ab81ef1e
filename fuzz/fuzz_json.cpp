// The JSON reader of records, content and remote values, and the text made safe for logs.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/utf8.h"
#include "engine/json/json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto value = engine::json::parse(text)) {
        engine::json::write(*value);
        engine::json::toInteger(*value);
    }
    engine::utf8::isValid(engine::utf8::escapeInvalid(text)) || (__builtin_trap(), 0);
    return 0;
}
