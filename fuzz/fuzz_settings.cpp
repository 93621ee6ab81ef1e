// settings.json of the data folder: the input as JSON applied over the defaults.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "apps/common/app_settings.h"
#include "engine/json/json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto json = engine::json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!json) return 0;
    apps::AppSettings settings;
    std::vector<std::string> problems;
    apps::AppSettings::apply(*json, "settings.json", settings, problems);
    return 0;
}
