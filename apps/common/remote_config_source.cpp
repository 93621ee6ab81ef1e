#include "apps/common/remote_config_source.h"

#include <cctype>
#include <fstream>
#include <sstream>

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

namespace {

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The host of an http(s) address: after the scheme and any user part, before the port or path.
std::string hostOf(const std::string& url) {
    const size_t begin = url.find("://") + 3;
    std::string authority = url.substr(begin, url.find_first_of("/?#", begin) - begin);
    if (size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    if (startsWith(authority, "[")) return authority.substr(0, authority.find(']') + 1);
    std::string host = authority.substr(0, authority.find(':'));
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return host;
}

}  // namespace

bool RemoteConfigSource::isAllowedAddress(const std::string& url) {
    if (startsWith(url, "https://")) return true;
    if (!startsWith(url, "http://")) return false;
    const std::string host = hostOf(url);
    const bool loopbackV4 = startsWith(host, "127.") && host.find_first_not_of("0123456789.") == std::string::npos;
    return host == "localhost" || host == "[::1]" || loopbackV4;
}

void RemoteConfigSource::start() {
    if (source.empty()) return;
    if (startsWith(source, "http://") || startsWith(source, "https://")) {
        if (!isAllowedAddress(source)) {
            engine::log::warn("remote config: " + source +
                              ": refused, the ads policy is fetched over https only; the stored policy stays in force");
            return;
        }
        http_ = std::make_unique<engine::net::HttpClient>(answers_);
        const std::string from = source;
        engine::net::Request request;
        request.url = source;
        request.timeoutSeconds = 10;
        request.redirectsHttpsOnly = true;
        http_->send(std::move(request), [this, from](const engine::net::Response& r) {
            if (r.ok) deliver(r.body);
            else engine::log::warn("remote config: " + from + ": " + r.error + "; the stored policy stays in force");
        });
        return;
    }
    std::ifstream in(source);
    if (!in) {
        engine::log::warn("remote config: " + source + ": cannot be read; the stored policy stays in force");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    deliver(text.str());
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
