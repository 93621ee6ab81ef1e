/*
 * Turns each analytics or attribution call into one JSON object and appends it as a line to a
 * shared file. The sinks build their line without a lock; the file object's mutex then orders the
 * writes, so lines from different threads do not mix.
 */
#include "platform/desktop/json_lines_sinks.h"

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/json/json.h"
#include "sdk/plugin/game_helper.h"

namespace platform::desktop {
namespace {

// The ordered type keeps keys in the order `params` yields them instead of sorting them by name.
nlohmann::ordered_json paramsObject(const mygame::sdk::EventParams& params) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) object[key] = value;
    return object;
}

int64_t now() { return mygame::plugin::Android::GameHelper::CurrentTimeMilisReal(); }

}  // namespace

bool JsonLinesFile::open(const std::string& path, std::string* why) {
    std::lock_guard lock(mutex_);
    out_.open(path, std::ios::app);
    if (out_) return true;
    if (why) *why = "cannot open " + path + " for appending: " + std::strerror(errno);
    return false;
}

void JsonLinesFile::append(const std::string& line) {
    std::lock_guard lock(mutex_);
    // A failed open or write leaves the stream in its error state, so later lines are dropped
    // silently.
    if (!out_) return;
    out_ << line << '\n';
    // Flushed per line, so events already logged are not lost in the stream's buffer if the
    // process dies.
    out_.flush();
}

void JsonLinesAnalytics::logEvent(const std::string& name, const mygame::sdk::EventParams& params) {
    // Events arriving while collection is off are discarded, not held for later.
    if (!collecting_) return;
    nlohmann::ordered_json line = {{"t", now()}, {"service", service_}, {"event", name}, {"params", paramsObject(params)}};
    file_.append(engine::json::write(line));
}

void JsonLinesAttribution::trackEvent(const std::string& token, const std::string& name,
                                      const mygame::sdk::EventParams& partnerParams) {
    nlohmann::ordered_json line = {{"t", now()},      {"service", "attribution"},
                                   {"event", name},   {"token", token},
                                   {"partner", paramsObject(partnerParams)}};
    file_.append(engine::json::write(line));
}

void JsonLinesAttribution::start(const mygame::sdk::AttributionConfig& config) {
    nlohmann::ordered_json line = {{"t", now()},
                                   {"service", "attribution"},
                                   {"event", "start"},
                                   {"appToken", config.appToken},
                                   {"environment", config.environment},
                                   {"verbose", config.verboseLog}};
    file_.append(line.dump());
}

// Pausing only leaves a marker line; trackEvent keeps writing between "pause" and "resume".
void JsonLinesAttribution::setPaused(bool paused) {
    nlohmann::ordered_json line = {{"t", now()}, {"service", "attribution"}, {"event", paused ? "pause" : "resume"}};
    file_.append(line.dump());
}

}  // namespace platform::desktop
