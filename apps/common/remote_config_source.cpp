#include "apps/common/remote_config_source.h"

#include <fstream>
#include <sstream>

#include "engine/core/bounded_file.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/json/json.h"
#include "sdk/services/fir_helper.h"

namespace apps {

bool RemoteConfigSource::parseValues(const std::string& text, std::map<std::string, std::string>& out, std::string* why) {
    auto parsed = engine::json::parse(text, why);
    if (!parsed) return false;
    if (!parsed->is_object()) {
        if (why) *why = "expected a JSON object of string values";
        return false;
    }
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : parsed->items()) {
        if (!value.is_string()) {
            if (why) *why = "\"" + key + "\": expected a string, got " + engine::json::typeName(value);
            return false;
        }
        values[key] = value.get<std::string>();
    }
    out = std::move(values);
    return true;
}

void RemoteConfigSource::start() {
    if (source.empty()) return;
    if (source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0) {
        http_ = std::make_unique<engine::net::HttpClient>(answers_);
        const std::string from = source;
        http_->get(source, 10, [this, from](const engine::net::Response& r) {
            if (r.ok) deliver(r.body);
            else engine::log::warn("remote config: " + from + ": " + r.error + "; the stored policy stays in force");
        });
        return;
    }
    std::string why;
    auto text = engine::readBoundedFile(source, engine::kMaxTextFileBytes, &why);
    if (!text) {
        engine::log::warn("remote config: " + source + ": " + why + "; the stored policy stays in force");
        return;
    }
    deliver(*text);
}

void RemoteConfigSource::update() {
    if (!http_) return;
    answers_.drain(world().time().unscaledTime);
}

void RemoteConfigSource::deliver(const std::string& text) {
    std::map<std::string, std::string> values;
    std::string why;
    if (!parseValues(text, values, &why)) {
        engine::log::warn("remote config: " + source + ": " + why + "; the stored policy stays in force");
        return;
    }
    mygame::sdk::FIRhelper::parserConfig([&values](const std::string& key) {
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    });
}

}  // namespace apps
