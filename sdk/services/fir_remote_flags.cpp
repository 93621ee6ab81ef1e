// The SDK flags and game flags that remote values copy into the store. Each value counts only
// when its text is not empty; an integer that does not read is logged and skipped.
#include <array>
#include <limits>
#include <string_view>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/storage/store.h"
#include "sdk/services/fir_helper.h"
#include "sdk/services/remote_flags.h"

namespace mygame::sdk {

namespace {

using Kind = RemoteFlag::Kind;

// Named because two places must agree on it: the table row below and the guard in copyFlags that
// compares remote keys with it.
constexpr const char* kTrackingLevel = "level_show_request_IDFA_iOS";

// Each row pairs the key the remote values use with the key the store uses, and the two may
// differ: cf_per_post_adva is stored as mem_va_of_ad_postfir, the key the ad revenue code reads
// its percentage from. Renaming a store key here cuts off its readers and the values already
// saved. The last member picks which of the two passes copies the row.
constexpr std::array kFlags = {
    RemoteFlag{kTrackingLevel, "lv_show_request_idfa", Kind::Int, false},
    RemoteFlag{"cf_ver_os_show_idfa", "cf_ver_os_show_idfa", Kind::Int, false},
    RemoteFlag{"cf_ver_game_show_idfa", "cf_ver_game_show_idfa", Kind::Int, false},
    RemoteFlag{"LvShowRate", "mem_lv_showrate", Kind::Text, false},
    RemoteFlag{"cf_count_open_checkcon", "cf_count_open_checkcon", Kind::Int, false},
    RemoteFlag{"cf_lv_checkcon", "cf_lv_checkcon", Kind::Int, false},
    RemoteFlag{"cf_trathai_xadu", "cf_trathai_xadu", Kind::Int, false},
    RemoteFlag{"cf_adcanvas_CMP", "cf_adcanvas_CMP", Kind::Int, false},
    RemoteFlag{"cf_adcanvas_enable", "cf_adcanvas_enable", Kind::Int, false},
    RemoteFlag{"cf_adcanvas_alshow", "cf_adcanvas_alshow", Kind::Int, false},
    RemoteFlag{"cf_adcanvas_click", "cf_adcanvas_click", Kind::Int, false},
    RemoteFlag{"cf_adaudio_enable", "cf_adaudio_enable", Kind::Int, false},
    RemoteFlag{"cf_adaudio_CMP", "cf_adaudio_CMP", Kind::Int, false},
    RemoteFlag{"cf_adaudio_deltatime", "cf_adaudio_deltatime", Kind::Int, false},
    RemoteFlag{"cf_adaudio_cofull", "cf_adaudio_cofull", Kind::Int, false},
    RemoteFlag{"cf_flag_mylog", "mem_flag_log", Kind::Int, false},
    RemoteFlag{"cf_url_mylog", "mem_url_log", Kind::Text, false},
    RemoteFlag{"is_unload_when_lowmem", "is_unload_when_lowmem", Kind::Int, false},
    RemoteFlag{"cf_per_post_adva", "mem_va_of_ad_postfir", Kind::Int, false},
    // "cf_auto_enter_mode" is not stored: this game has no mode to enter by itself.
    RemoteFlag{"cf_game_mode", "cf_game_mode", Kind::Int, true},
    RemoteFlag{"cf_type_game_lose", "cf_type_game_lose", Kind::Int, true},
    RemoteFlag{"cf_first_shooting_game", "cf_first_shooting_game", Kind::Int, true},
};

using engine::store;

// Walks the whole table but handles just the rows whose gameFlag matches, so the two public
// parsers share one loop without touching each other's flags. The tracking level has one more
// guard: an absent stored value reads as 2 and lets the remote one in, but once 0 is stored, a
// later remote 5 is skipped.
void copyFlags(const RemoteValues& values, bool gameFlags) {
    for (const RemoteFlag& flag : kFlags) {
        if (flag.gameFlag != gameFlags) continue;
        std::string text = values(flag.remoteKey);
        // No text leaves whatever an earlier pass stored, so a missing remote value does not reset
        // a flag.
        if (text.empty()) continue;
        if (flag.kind == Kind::Text) {
            store().setString(flag.storeKey, text);
            continue;
        }
        // The tracking request's level is only taken while the stored one is not switched off.
        if (std::string_view(flag.remoteKey) == kTrackingLevel && store().getInt(flag.storeKey, 2) < 1) continue;
        auto value = readRemoteInt(text);
        if (!value) {
            engine::log::info(std::string("mysdk: ex=") + flag.remoteKey + " is not an integer: " + text);
            continue;
        }
        store().setInt(flag.storeKey, *value);
        if (std::string_view(flag.remoteKey) == "cf_trathai_xadu")
            engine::log::info("mysdk: firhelper cf_trathai_xadu=" + std::to_string(*value));
    }
}

}  // namespace

// The span views a constant array that lasts for the whole run, so callers may keep it.
std::span<const RemoteFlag> remoteFlags() { return kFlags; }

std::optional<int> readRemoteInt(const std::string& text) {
    auto value = engine::json::toInteger(engine::Json(text));
    // The range is checked before the cast: 3000000000 gives nullopt, not a wrapped negative
    // number.
    if (value && *value >= std::numeric_limits<int>::min() && *value <= std::numeric_limits<int>::max())
        return static_cast<int>(*value);
    return std::nullopt;
}

void FIRhelper::parserCfGame(const RemoteValues& values) { copyFlags(values, false); }

void FIRParserOtherConfig::parserInGameConfig(const RemoteValues& values) { copyFlags(values, true); }

}  // namespace mygame::sdk
