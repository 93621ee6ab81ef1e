/*
 * Turns a file or a web address into key lookups for FIRhelper::parserConfig. start() reads a file
 * and delivers it in the same call, whereas a fetched or replayed web answer waits in answers_
 * until update() drains it, and both then meet in answered(). A failed read, fetch or parse ends
 * in a warning before parserConfig is reached.
 */
#include "apps/common/remote_config_source.h"

#include <fstream>
#include <sstream>

#include "engine/core/bounded_file.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/json/json.h"
#include "sdk/api/api_address.h"
#include "sdk/services/fir_helper.h"

namespace apps {

bool RemoteConfigSource::parseValues(const std::string& text, std::map<std::string, std::string>& out, std::string* why) {
    auto parsed = engine::json::parse(text, why);
    if (!parsed) return false;
    if (!parsed->is_object()) {
        if (why) *why = "expected a JSON object of string values";
        return false;
    }
    // Collected aside and moved to the caller at the end, so a bad entry leaves out untouched:
    // {"a":"1","b":2} fails at b, and out does not get a either.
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

namespace {

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

bool RemoteConfigSource::isAllowedAddress(const std::string& url) { return Myapi::isTrustedAddress(url); }

void RemoteConfigSource::start() {
    if (source.empty()) return;
    if (startsWith(source, "http://") || startsWith(source, "https://")) {
        // Tested before the address check, so a replay neither sends a request nor logs a refusal.
        if (replayed) return;
        if (!isAllowedAddress(source)) {
            engine::log::warn("remote config: " + source +
                              ": refused, the ads policy is fetched over https only; the stored policy stays in force");
            return;
        }
        http_ = std::make_unique<engine::net::HttpClient>(answers_);
        engine::net::Request request;
        request.url = source;
        request.timeoutSeconds = 10;
        // isAllowedAddress has judged the first address only, so the rule for later hops has to
        // travel with the request.
        request.httpsRedirectsOnly = true;
        http_->send(std::move(request), [this](const engine::net::Response& r) {
            // Called before the answer is used and for failed answers too, so a recording keeps
            // both kinds.
            if (onAnswer) onAnswer(r);
            answered(r);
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
    // A file was already delivered in start() and creates no client, so there is nothing to drain.
    if (!http_ && !replayed) return;
    answers_.drain(world().time().unscaledTime);
}

void RemoteConfigSource::replayAnswer(engine::net::Response answer) {
    answers_.post([this, answer = std::move(answer)] { answered(answer); });
}

void RemoteConfigSource::answered(const engine::net::Response& r) {
    if (r.ok) deliver(r.body);
    else engine::log::warn("remote config: " + source + ": " + r.error + "; the stored policy stays in force");
}

void RemoteConfigSource::deliver(const std::string& text) {
    std::map<std::string, std::string> values;
    std::string why;
    if (!parseValues(text, values, &why)) {
        engine::log::warn("remote config: " + source + ": " + why + "; the stored policy stays in force");
        return;
    }
    // A key absent from the answer reads as an empty string, the same as a key set to one. The
    // lookup borrows the local map, so it is valid only during this call.
    mygame::sdk::FIRhelper::parserConfig([&values](const std::string& key) {
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    });
}

}  // namespace apps
