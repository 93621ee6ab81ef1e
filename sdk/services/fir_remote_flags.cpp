// The SDK flags and game flags that remote values copy into the store. Each value counts only
// when its text is not empty; an integer that does not read is logged and skipped.
#include <array>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/storage/store.h"
#include "sdk/services/fir_helper.h"

namespace mygame::sdk {

namespace {

struct RemoteFlag {
    const char* remoteKey;
    const char* storeKey;
    bool isText;
};

// parserCfGame's table, in its order; "level_show_request_IDFA_iOS" is handled apart.
constexpr std::array kCfGameFlags = {
    RemoteFlag{"cf_ver_os_show_idfa", "cf_ver_os_show_idfa", false},
    RemoteFlag{"cf_ver_game_show_idfa", "cf_ver_game_show_idfa", false},
    RemoteFlag{"LvShowRate", "mem_lv_showrate", true},
    RemoteFlag{"cf_count_open_checkcon", "cf_count_open_checkcon", false},
    RemoteFlag{"cf_lv_checkcon", "cf_lv_checkcon", false},
    RemoteFlag{"cf_trathai_xadu", "cf_trathai_xadu", false},
    RemoteFlag{"cf_adcanvas_CMP", "cf_adcanvas_CMP", false},
    RemoteFlag{"cf_adcanvas_enable", "cf_adcanvas_enable", false},
    RemoteFlag{"cf_adcanvas_alshow", "cf_adcanvas_alshow", false},
    RemoteFlag{"cf_adcanvas_click", "cf_adcanvas_click", false},
    RemoteFlag{"cf_adaudio_enable", "cf_adaudio_enable", false},
    RemoteFlag{"cf_adaudio_CMP", "cf_adaudio_CMP", false},
    RemoteFlag{"cf_adaudio_deltatime", "cf_adaudio_deltatime", false},
    RemoteFlag{"cf_adaudio_cofull", "cf_adaudio_cofull", false},
    RemoteFlag{"cf_flag_mylog", "mem_flag_log", false},
    RemoteFlag{"cf_url_mylog", "mem_url_log", true},
    RemoteFlag{"is_unload_when_lowmem", "is_unload_when_lowmem", false},
    RemoteFlag{"cf_per_post_adva", "mem_va_of_ad_postfir", false},
};

constexpr std::array kInGameFlags = {"cf_game_mode", "cf_type_game_lose", "cf_first_shooting_game"};

engine::Store& store() { return engine::Store::instance(); }

// The integer of a remote text; nothing (and a log line) when it does not read as one.
std::optional<int> readInt(const char* key, const std::string& text) {
    auto value = engine::json::toInteger(engine::Json(text));
    if (value && *value >= std::numeric_limits<int>::min() && *value <= std::numeric_limits<int>::max())
        return static_cast<int>(*value);
    engine::log::info(std::string("mysdk: ex=") + key + " is not an integer: " + text);
    return std::nullopt;
}

std::optional<int> storeInt(const RemoteValues& values, const char* remoteKey, const char* storeKey) {
    std::string text = values(remoteKey);
    if (text.empty()) return std::nullopt;
    auto value = readInt(remoteKey, text);
    if (value) store().setInt(storeKey, *value);
    return value;
}

}  // namespace

void FIRhelper::parserCfGame(const RemoteValues& values) {
    // The tracking request's level is only taken while the stored one has not been switched off.
    if (store().getInt("lv_show_request_idfa", 2) >= 1) storeInt(values, "level_show_request_IDFA_iOS", "lv_show_request_idfa");
    for (const RemoteFlag& flag : kCfGameFlags) {
        if (flag.isText) {
            std::string text = values(flag.remoteKey);
            if (!text.empty()) store().setString(flag.storeKey, text);
            continue;
        }
        auto value = storeInt(values, flag.remoteKey, flag.storeKey);
        if (value && std::string_view(flag.remoteKey) == "cf_trathai_xadu")
            engine::log::info("mysdk: firhelper cf_trathai_xadu=" + std::to_string(*value));
    }
}

void FIRParserOtherConfig::parserInGameConfig(const RemoteValues& values) {
    // "cf_auto_enter_mode" is not stored: this game has no mode to enter by itself.
    for (const char* key : kInGameFlags) storeInt(values, key, key);
}

}  // namespace mygame::sdk
