#pragma once
// The player's progress in stages of five levels, kept only in the store under "stageData" as
// compact JSON with `stage` before `level`: {"stage":1,"level":0}. Every operation reads the
// stored record afresh; nothing is kept in memory.
#include <optional>
#include <string>
#include <string_view>

#include "game/flow/action.h"
#include "game/flow/stage_data.h"

class StageController {
public:
    static constexpr std::string_view STAGEDATA = "stageData";
    // Where a stored record that cannot be read is kept before it is replaced.
    static constexpr std::string_view STAGEDATA_UNREADABLE = "stageData_unreadable";
    // Levels per stage: AddLevel advances only from a level below this.
    static constexpr int maxLevelReset = 5;
    // The last map: after it the maps run again from map 1 while the stages keep counting.
    static constexpr int lastMap = 60;

    // Raised after every AddStage.
    static inline Action<> OnAddStage;

    static int GetCurrentStage();
    static int GetCurrentLevel();
    // The running number of the current level over all stages: 5 * (stage - 1) + level.
    static int GetTotalLevelPass();
    // The map that plays the level with the running number `total` in the current pass through
    // the maps: `total` itself up to lastMap, then 1 to lastMap again (61 plays map 1, 66 map 6).
    static int MapOfTotal(int total);

    static void AddLevel();
    static void AddStage();
    static void ResetLevel();

    // The stored record. Absent: stage 1 level 0 is stored and returned. Unreadable: the text is
    // kept under STAGEDATA_UNREADABLE, a warning is logged, and the record of the stored map
    // number is stored and returned, so progress and the map that loads stay together.
    static StageData Read();
    static void Write(const StageData& data);

    static std::string ToJson(const StageData& data);
    // The record in `text`, or nothing when it is not one (not JSON, not an object, members
    // missing or not whole numbers, stage below 1, level outside 0 to 5).
    static std::optional<StageData> Parse(std::string_view text);
    // The record whose total is `mapNumber` (stage 1 level 0 for 0 and below).
    static StageData ForTotal(int mapNumber);
};
