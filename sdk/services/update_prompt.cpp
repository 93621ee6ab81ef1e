/*
 * Keeps the remote update prompt in the store and decides when it is due. storeRemote() validates
 * the JSON and writes the update_ entries, check() weighs them against the running version, the
 * install day and earlier showings, and run() passes a due prompt to the show callback. Because
 * everything goes through the store, a prompt received in one run can appear in a later one.
 */
#include "sdk/services/update_prompt.h"

#include <chrono>
#include <ctime>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/storage/store.h"
#include "sdk/services/sdk_manager.h"

namespace mygame::sdk {

namespace {

constexpr const char* kPackageId = "com.liftshot.game";
// Stored install days written as year x 365 + day of the year by earlier builds are far above
// any day count since 1970.
constexpr int kOldDayFormatFloor = 1900 * 365;

using engine::store;

// For example 738770 splits into year 2024 and remainder 10, which gives the day number of 11
// January 2024.
int oldFormatToDayNumber(int value) {
    std::chrono::year y{value / 365};
    int dayOfYear = value % 365;
    auto first = std::chrono::sys_days{y / std::chrono::January / 1};
    return static_cast<int>((first + std::chrono::days{dayOfYear}).time_since_epoch().count());
}

}  // namespace

// Days since 1 January 1970 by the local calendar, so the number changes at local midnight: 2
// January 1970 is 1. Dividing the milliseconds by a day's length would change it at midnight UTC.
int UpdatePrompt::localDayNumber(int64_t ms) {
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    std::chrono::year_month_day date{std::chrono::year{local.tm_year + 1900},
                                     std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                     std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    return static_cast<int>(std::chrono::sys_days{date}.time_since_epoch().count());
}

bool UpdatePrompt::storeRemote(const std::string& json, std::string* why) {
    auto parsed = engine::json::parse(json, why);
    if (!parsed) return false;
    if (!parsed->is_object()) {
        if (why) *why = "cf_game_update_android is not a JSON object";
        return false;
    }
    // A missing key takes the default, but a present one must be an integer that fits 32 bits:
    // 3000000000 throws instead of wrapping to a negative number.
    auto integer = [&](const char* key, int def) {
        if (!parsed->contains(key)) return def;
        auto v = engine::json::toInteger((*parsed)[key]);
        if (!v || *v < INT32_MIN || *v > INT32_MAX) throw std::runtime_error(std::string(key) + " is not an integer");
        return static_cast<int>(*v);
    };
    auto text = [&](const char* key, const std::string& def) {
        if (!parsed->contains(key)) return def;
        const auto& v = (*parsed)[key];
        if (!v.is_string()) throw std::runtime_error(std::string(key) + " is not a text");
        return v.get<std::string>();
    };
    try {
        // The default version equals the running one, which check() treats as no update, so a
        // configuration without a version prompts no one.
        UpdatePromptInfo info{integer("version", SDKManager::kAppVersion), integer("status", 0), text("gameid", kPackageId),
                              text("link", ""), text("title", ""), text("des", "")};
        // Read before the first write, so that a bad field leaves the previously stored prompt
        // whole.
        int day = integer("day", 0);
        store().setInt("update_ver", info.version);
        store().setInt("update_status", info.status);
        store().setInt("update_day_cf", day);
        store().setString("update_gameid", info.gameid.empty() ? kPackageId : info.gameid);
        store().setString("update_link", info.link);
        store().setString("update_title", info.title);
        store().setString("update_des", info.des);
    } catch (const std::exception& e) {
        if (why) *why = e.what();
        return false;
    }
    return true;
}

// Not a pure query: it records the install day on first use and marks an optional prompt as shown
// when it returns one.
std::optional<UpdatePromptInfo> UpdatePrompt::check(int64_t nowMs) {
    UpdatePromptInfo info{store().getInt("update_ver", SDKManager::kAppVersion), store().getInt("update_status", 0),
                          store().getString("update_gameid", kPackageId), store().getString("update_link", ""),
                          store().getString("update_title", ""), store().getString("update_des", "")};
    const int today = localDayNumber(nowMs);
    int installDay = store().getInt("update_day_install", -1);
    // The stored value stays in the old form and is converted on each call.
    if (installDay >= kOldDayFormatFloor) installDay = oldFormatToDayNumber(installDay);
    // Comes before the early returns, so the count of days starts with the first check even when
    // no update is pending.
    if (installDay < 0) {
        installDay = today;
        store().setInt("update_day_install", today);
    }
    const int daysSinceInstall = today - installDay;
    // With install day 20000 and a delay of 3, the prompt is held back on day 20002 and may appear
    // on day 20003.
    if (info.version <= SDKManager::kAppVersion || daysSinceInstall < store().getInt("update_day_cf", 0)) return {};
    const int nowMinute = static_cast<int>(nowMs / 60000);
    if (info.status == 0) return {};
    if (info.status == 1) {
        // An optional prompt needs a version newer than the last one shown, or more than
        // kShowAgainMinutes since that showing.
        bool versionNotShown = store().getInt("update_ver_show", 0) < info.version;
        bool longAgo = nowMinute - store().getInt("update_memtime_show", 0) > kShowAgainMinutes;
        if (!versionNotShown && !longAgo) return {};
    }
    // The update button needs a target: a gameid of at least 4 bytes or a link of at least 11.
    if (info.gameid.size() <= 3 && info.link.size() < 11) return {};
    if (info.status == 1) {
        // Status 0 silences the prompt until storeRemote() writes a status again; the returned
        // info still carries 1. A forced prompt is not marked, so it comes back on every check.
        store().setInt("update_status", 0);
        store().setInt("update_ver_show", info.version);
        store().setInt("update_memtime_show", nowMinute);
    }
    return info;
}

void UpdatePrompt::run(int64_t nowMs) {
    auto prompt = check(nowMs);
    if (!prompt) return;
    engine::log::info("mysdk: update prompt version=" + std::to_string(prompt->version) +
                      " status=" + std::to_string(prompt->status));
    if (show) show(*prompt);
}

}  // namespace mygame::sdk
