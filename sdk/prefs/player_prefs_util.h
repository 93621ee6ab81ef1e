#pragma once
// The SDK's stored integer settings, each a key with its default over PlayerPrefsBase.
#include <string_view>

namespace mygame::sdk {

// One stored integer: get() reads it with its default, set() replaces it.
struct IntPref {
    std::string_view key;
    int valdef;
    int get() const;
    void set(int value) const;
};

struct PlayerPrefsUtil {
    static constexpr IntPref levelShowRating1{"levelShowRating1", 15};
    static constexpr IntPref levelShowRating2{"levelShowRating2", 25};
    static constexpr IntPref isShowRate{"is_show_rate", 1};
    static constexpr IntPref MusicSetting{"MusicSetting", 0};
    static constexpr IntPref BgMusicSetting{"key_config_bgmusic", 0};
    static constexpr IntPref CountSpin5{"count_spin_5", 0};
    static constexpr IntPref CountJackPot{"count_jackpot", 0};
    static constexpr IntPref CountTutBuilding{"count_tutbuilding", 1};
    static constexpr IntPref FirstTutChooseDecent{"first_choose_decent", 0};
};

}  // namespace mygame::sdk
