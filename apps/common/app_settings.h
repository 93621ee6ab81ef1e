#pragma once
// The player-editable settings of a desktop run: which ad test profile the test network plays,
// the country the device reports, where remote configuration comes from, and where the studio's
// API server and event log are. Bundled defaults
// are content/settings/settings.json; a settings.json in the data folder overrides them key by
// key. A bad value is reported (one line naming the file, the key and the problem) and the
// bundled value is used instead, so a typo never stops the game.
#include <string>
#include <vector>

#include "engine/json/json.h"

namespace apps {

struct AppSettings {
    std::string adTestProfile;  // path of the test network's profile (JSON); empty: built-in profile
    std::string country;        // two letters, empty: from the locale
    std::string remoteConfig;   // path of a JSON object of string values, or an http(s) address; empty: none
    std::string apiServer;      // the studio's API server: https (http only to a loopback host); empty: none
    std::string logServer;      // the SDK's event log; empty: the API server

    static constexpr const char* kFileName = "settings.json";

    // Relative paths are resolved here: the profile against the data folder when it exists
    // there, else against content/settings; the remote file against the data folder, else the
    // content folder. A file that is not found falls back to the bundled choice. `problems`
    // receives one line per bad value, unreadable file or missing file.
    static AppSettings load(const std::string& dataDir, const std::string& contentDir,
                            std::vector<std::string>& problems);

    // Applies the keys of `json` (from `file`) over `into`; bad values are left out.
    static void apply(const engine::Json& json, const std::string& file, AppSettings& into,
                      std::vector<std::string>& problems);
};

}  // namespace apps
