#pragma once
// The update prompt: the remote "cf_game_update_android" object is stored under the update keys,
// and each check decides from the store whether to prompt now. A prompt is only for a version
// above the running one (`SDKManager::kAppVersion`), so the installed build is never told to
// update to itself. Status 0: no prompt; 1: once per version, again at most every 1800 minutes;
// any other status (a forced update): at every check. Days since install are counted on the
// calendar, so they stay right across a new year.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace mygame::sdk {

struct UpdatePromptInfo {
    int version = 0;
    int status = 0;
    std::string gameid, link, title, des;
};

struct UpdatePrompt {
    static constexpr int kShowAgainMinutes = 1800;
    // Shows the popup: set by the part that owns it. Unset: the decision is only logged.
    static inline std::function<void(const UpdatePromptInfo&)> show;

    // Stores the values of the remote JSON object; false (nothing stored) when it is not one.
    static bool storeRemote(const std::string& json, std::string* why);
    // Decides from the store at device time `nowMs` and keeps the bookkeeping of a shown prompt.
    static std::optional<UpdatePromptInfo> check(int64_t nowMs);
    // check() and, when it prompts, show().
    static void run(int64_t nowMs);
    // The local calendar day of `ms` as a day count (days since 1970-01-01).
    static int localDayNumber(int64_t ms);
};

}  // namespace mygame::sdk
