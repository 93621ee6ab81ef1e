/*
 * Turns a JSON settings file into an AdProfile, checking each known field on the way. Parsing
 * starts from a profile holding the defaults, and the helpers overwrite a value only when its
 * field is present. A wrong type or an out-of-range value throws with the field's name, and load
 * turns that exception into a false result with a message. The fault switches are looked up by
 * name through two lists that have to stay in the same order.
 */
#include "platform/desktop/ads/ad_profile.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/bounded_file.h"
#include "engine/json/json.h"

namespace platform::desktop {
namespace {

using nlohmann::json;

[[noreturn]] void bad(const std::string& field, const std::string& what) {
    throw std::runtime_error("\"" + field + "\": " + what);
}

// A missing field returns the fallback without checking it against the limits. Both limits are
// themselves allowed, so a probability of exactly 0 or 1 passes.
double number(const json& j, const std::string& field, double fallback, double min, double max) {
    auto it = j.find(field);
    if (it == j.end()) return fallback;
    if (!it->is_number()) bad(field, "expected a number");
    double v = it->get<double>();
    if (v < min || v > max) bad(field, "out of range [" + std::to_string(min) + ", " + std::to_string(max) + "]");
    return v;
}

double probability(const json& j, const std::string& field, double fallback) {
    return number(j, field, fallback, 0, 1);
}

// Writes to `out` only after both ends have passed, so a missing field keeps the caller's values.
// Equal ends are accepted: [5, 5] gives a fixed value.
void range(const json& j, const std::string& field, double out[2]) {
    auto it = j.find(field);
    if (it == j.end()) return;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        bad(field, "expected [min, max]");
    double lo = (*it)[0].get<double>(), hi = (*it)[1].get<double>();
    if (lo < 0 || hi < lo) bad(field, "expected 0 <= min <= max");
    out[0] = lo;
    out[1] = hi;
}

}  // namespace

const std::vector<std::string>& AdFaults::switchNames() {
    // The position of a name here selects the field in probabilityOf, so a new switch has to go at
    // the same position in both lists.
    static const std::vector<std::string> names{"loadFailure", "showFailure",  "missingHidden",    "rewardAfterHidden",
                                                "duplicateEvents", "showRefused", "loadNoAnswer", "lateAnswer",
                                                "expireBeforeShow", "staleEvents", "clockJump"};
    return names;
}

// Returns a pointer into `f`, which callers may write through and which is valid only as long as
// `f` is. For example, "missingHidden" is at index 2 and yields the third address.
double* AdFaults::probabilityOf(AdFaults& f, const std::string& name) {
    double* fields[] = {&f.loadFailure,  &f.showFailure, &f.missingHidden, &f.rewardAfterHidden,
                        &f.duplicateEvents, &f.showRefused, &f.loadNoAnswer, &f.lateAnswer,
                        &f.expireBeforeShow, &f.staleEvents, &f.clockJump};
    const auto& names = switchNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return fields[i];
    return nullptr;
}

double AdProfile::fillFor(const std::string& unitId) const {
    // An entry for the unit wins even when it is 0, which makes that unit never fill whatever the
    // general rate is.
    auto it = fillByUnit.find(unitId);
    return it == fillByUnit.end() ? fillRate : it->second;
}

AdProfile AdProfile::fromJson(const json& j) {
    if (!j.is_object()) bad("(top)", "expected an object");
    AdProfile p;
    // The upper limit of 1e15 lies below 2^53, so every whole seed in range survives the trip
    // through double exactly. A fraction is cut off: 2.9 becomes 2.
    p.seed = static_cast<uint64_t>(number(j, "seed", 1, 0, 1e15));
    if (auto it = j.find("headless"); it != j.end()) {
        if (!it->is_boolean()) bad("headless", "expected true or false");
        p.headless = it->get<bool>();
    }
    // Loaded with the defaults first, because range leaves the array alone when the field is
    // missing. The casts back drop fractions, so [150.7, 900.2] becomes 150 and 900.
    double latency[2] = {double(p.latencyMinMs), double(p.latencyMaxMs)};
    range(j, "latencyMs", latency);
    p.latencyMinMs = int64_t(latency[0]);
    p.latencyMaxMs = int64_t(latency[1]);
    p.fillRate = probability(j, "fillRate", p.fillRate);
    if (auto it = j.find("fillByUnit"); it != j.end()) {
        if (!it->is_object()) bad("fillByUnit", "expected an object of unit id to probability");
        // The value is looked up again by its key so that probability can check it and name the
        // unit in an error; the fallback of 0 is not reached, as the key exists.
        for (auto& [unit, v] : it->items()) p.fillByUnit[unit] = probability(*it, unit, 0);
    }
    p.interstitialSeconds = number(j, "interstitialSeconds", p.interstitialSeconds, 0.1, 600);
    p.interstitialCloseDelaySeconds = number(j, "interstitialCloseDelaySeconds", p.interstitialCloseDelaySeconds, 0, 600);
    p.rewardedSeconds = number(j, "rewardedSeconds", p.rewardedSeconds, 0.1, 600);
    p.rewardedCloseDelaySeconds = number(j, "rewardedCloseDelaySeconds", p.rewardedCloseDelaySeconds, 0, 600);
    if (auto it = j.find("networks"); it != j.end()) {
        if (!it->is_array() || it->empty()) bad("networks", "expected a non-empty list of {name, weight}");
        // A list in the settings replaces the default networks instead of adding to them.
        p.networks.clear();
        for (const json& n : *it) {
            if (!n.is_object() || !n.contains("name") || !n["name"].is_string()) bad("networks", "every entry needs a name");
            p.networks.push_back({n["name"].get<std::string>(), number(n, "weight", 1, 0, 1e6)});
        }
    }
    range(j, "bannerUsd", p.bannerUsd);
    range(j, "interstitialUsd", p.interstitialUsd);
    range(j, "rewardedUsd", p.rewardedUsd);
    if (auto it = j.find("countryCode"); it != j.end()) {
        if (!it->is_string()) bad("countryCode", "expected a string");
        p.countryCode = it->get<std::string>();
    }
    p.screenWidth = int(number(j, "screenWidth", p.screenWidth, 1, 16384));
    p.screenHeight = int(number(j, "screenHeight", p.screenHeight, 1, 16384));
    p.density = float(number(j, "density", p.density, 0.1, 10));
    if (auto it = j.find("faults"); it != j.end()) {
        if (!it->is_object()) bad("faults", "expected an object");
        const json& f = *it;
        for (auto& [name, v] : f.items()) {
            // These two are times in milliseconds, not probabilities, and are read after the loop;
            // without the skip they would be rejected as unknown switches.
            if (name == "lateAnswerMs" || name == "staleEventsMs") continue;
            // A misspelt switch stops the load instead of silently staying off. Unknown names at
            // the top level, in contrast, are ignored.
            if (!AdFaults::probabilityOf(p.faults, name)) bad("faults." + name, "unknown fault switch");
            *AdFaults::probabilityOf(p.faults, name) = probability(f, name, 0);
        }
        p.faults.lateAnswerMs = int64_t(number(f, "lateAnswerMs", double(p.faults.lateAnswerMs), 0, 3.6e6));
        double stale[2] = {double(p.faults.staleEventsMs[0]), double(p.faults.staleEventsMs[1])};
        range(f, "staleEventsMs", stale);
        p.faults.staleEventsMs[0] = int64_t(stale[0]);
        p.faults.staleEventsMs[1] = int64_t(stale[1]);
    }
    return p;
}

bool AdProfile::load(const std::string& path, AdProfile& out, std::string* why) {
    std::string reason;
    auto text = engine::readBoundedFile(path, engine::kMaxTextFileBytes, &reason);
    if (!text) {
        if (why) *why = path + ": cannot open the ad network settings: " + reason;
        return false;
    }
    try {
        // fromJson builds a complete profile before the assignment, so a file that fails to parse
        // or check leaves `out` unchanged.
        out = fromJson(engine::json::parseOrThrow(*text));
        return true;
    } catch (const std::exception& e) {
        if (why) *why = path + ": " + e.what();
        return false;
    }
}

}  // namespace platform::desktop
