/*
 * Builds the settings of a run in layers: built-in values, then the bundled file, then the file in
 * the data folder, each written over the last by `apply`. A value that fails its check leaves the
 * one from the layer below in place and adds a line to `problems`, so loading goes on past bad
 * input. Once the layers are in, `load` turns the two path settings into files that exist, web
 * addresses or empty strings; the country and the server addresses stay as written.
 */
#include "apps/common/app_settings.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/bounded_file.h"
#include "sdk/api/api_address.h"

namespace fs = std::filesystem;

namespace apps {
namespace {

bool isWebAddress(const std::string& s) { return s.rfind("https://", 0) == 0 || s.rfind("http://", 0) == 0; }

// Empty passes, as it means no choice was made. The casts are needed because std::isalpha is
// undefined for a negative char, which a non-ASCII byte can be.
bool isCountryCode(const std::string& s) {
    if (s.empty()) return true;
    return s.size() == 2 && std::isalpha(static_cast<unsigned char>(s[0])) && std::isalpha(static_cast<unsigned char>(s[1]));
}

// Reads a settings file; false (with the problem) when it is missing or not a JSON object.
bool readObject(const fs::path& file, engine::Json& out, std::string& problem) {
    std::string why;
    auto text = engine::readBoundedFile(file.string(), engine::kMaxTextFileBytes, &why);
    if (!text) {
        problem = file.string() + ": " + why;
        return false;
    }
    auto parsed = engine::json::parse(*text, &why);
    if (!parsed) {
        problem = file.string() + ": " + why;
        return false;
    }
    if (!parsed->is_object()) {
        problem = file.string() + ": expected a JSON object of settings";
        return false;
    }
    out = std::move(*parsed);
    return true;
}

// The second folder's path comes back even when nothing is there, so the caller has to test that
// the file exists.
std::string resolve(const std::string& path, const fs::path& first, const fs::path& second) {
    if (path.empty() || isWebAddress(path) || fs::path(path).is_absolute()) return path;
    if (fs::exists(first / path)) return (first / path).string();
    return (second / path).string();
}

}  // namespace

void AppSettings::apply(const engine::Json& json, const std::string& file, AppSettings& into,
                        std::vector<std::string>& problems) {
    auto text = [&](const char* key, std::string& field, auto valid, const char* expected) {
        auto it = json.find(key);
        if (it == json.end()) return;
        // The type is tested first because `get<std::string>` throws on a number or null. With
        // "DE" from the layer below, a "country" of "USA" is reported and "DE" stays.
        if (!it->is_string() || !valid(it->template get<std::string>())) {
            problems.push_back(file + ": \"" + key + "\": expected " + expected + ", got " + it->dump() +
                               "; using \"" + field + "\"");
            return;
        }
        field = it->template get<std::string>();
    };
    text("adTestProfile", into.adTestProfile, [](const std::string& s) { return !s.empty(); }, "the path of a profile file");
    text("country", into.country, isCountryCode, "two letters or \"\"");
    text("remoteConfig", into.remoteConfig, [](const std::string& s) { return !s.empty(); },
         "the path of a file or an http(s) address");
    auto server = [](const std::string& s) { return s.empty() || Myapi::isTrustedAddress(s); };
    const char* serverForm = "an https address (http only to 127.0.0.1 or localhost) or \"\"";
    text("apiServer", into.apiServer, server, serverForm);
    text("logServer", into.logServer, server, serverForm);
    // An unknown key is reported but changes nothing, so a misspelt name shows up in the list.
    for (const auto& [key, value] : json.items())
        if (key != "adTestProfile" && key != "country" && key != "remoteConfig" && key != "apiServer" &&
            key != "logServer")
            problems.push_back(file + ": \"" + key +
                               "\": not a setting (adTestProfile, country, remoteConfig, apiServer, logServer)");
}

AppSettings AppSettings::load(const std::string& dataDir, const std::string& contentDir,
                              std::vector<std::string>& problems) {
    const fs::path settingsDir = fs::path(contentDir) / "settings";
    AppSettings s{"test_ad_network.json", "", "remote/ads_remote_defaults.json", "", ""};
    // A content folder without bundled settings (a test fixture) runs on the built-in ones.
    engine::Json json;
    std::string problem;
    const fs::path bundledFile = settingsDir / kFileName;
    if (fs::exists(bundledFile)) {
        if (readObject(bundledFile, json, problem)) apply(json, bundledFile.string(), s, problems);
        else problems.push_back(problem + "; using the built-in settings");
    }
    // Taken before the player's file is applied, so that a path in it that leads nowhere can fall
    // back to this one.
    const AppSettings bundled = s;
    const fs::path own = fs::path(dataDir) / kFileName;
    if (fs::exists(own)) {
        if (readObject(own, json, problem)) apply(json, own.string(), s, problems);
        else problems.push_back(problem + "; using the bundled settings");
    }
    // Looks in the data folder, then in `second`. A missing file is reported just when the path
    // differs from the fallback; when the fallback file is not found either, the setting becomes
    // empty.
    auto settle = [&](const std::string& path, const std::string& fallback, const fs::path& second, const char* what) {
        const std::string resolved = resolve(path, dataDir, second);
        if (isWebAddress(resolved) || fs::exists(resolved)) return resolved;
        if (path != fallback) problems.push_back(resolved + ": " + what + " not found; using \"" + fallback + "\"");
        const std::string standard = resolve(fallback, dataDir, second);
        return fs::exists(standard) ? standard : std::string();
    };
    s.adTestProfile = settle(s.adTestProfile, bundled.adTestProfile, settingsDir, "ad test profile");
    s.remoteConfig = settle(s.remoteConfig, bundled.remoteConfig, contentDir, "remote configuration file");
    return s;
}

}  // namespace apps
