#pragma once
// The SDK's own level counters by kind (kind 1, the common level, under "game_res_lv_cm"). The
// game's level record does not feed them; the app-open ads read the common level.
namespace mygame::sdk {

struct GameRes {
    static constexpr const char* kLevelCommonKey = "game_res_lv_cm";
    // Default 1.
    static int LevelCommon();
    // Raises the stored common level to `level` when that is higher; a lower one changes nothing.
    static void raiseLevelCommon(int level);
};

}  // namespace mygame::sdk
