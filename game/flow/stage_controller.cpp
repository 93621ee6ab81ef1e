/*
 * Keeps the player's progress as a small JSON record of stage and level in the store. Every query
 * and change goes through Read, which creates a missing record and rebuilds an unreadable one, so
 * even a getter can write. Changes read the record, alter it and write it back whole.
 */
#include "game/flow/stage_controller.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/math/saturate.h"
#include "engine/storage/store.h"
#include "game/save/utils.h"

namespace {

using engine::store;

// Leaves `out` untouched and returns false when the member is missing, not an integer or outside
// int.
bool readInt(const nlohmann::ordered_json& j, const char* member, int& out) {
    auto it = j.find(member);
    if (it == j.end() || !it->is_number_integer()) return false;
    // Unsigned values are compared as uint64_t, because a huge one converted to int64_t could turn
    // negative and pass the range check.
    if (it->is_number_unsigned()) {
        if (it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
    } else {
        int64_t v = it->get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    }
    out = it->get<int>();
    return true;
}

}  // namespace

std::string StageController::ToJson(const StageData& data) {
    nlohmann::ordered_json j;
    j["stage"] = data.stage;
    j["level"] = data.level;
    return j.dump();
}

std::optional<StageData> StageController::Parse(std::string_view text) {
    auto parsed = engine::json::parse(text);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const auto& j = *parsed;
    StageData data;
    if (!readInt(j, "stage", data.stage) || !readInt(j, "level", data.level)) return std::nullopt;
    if (data.stage < 1 || data.level < 0 || data.level > maxLevelReset) return std::nullopt;
    return data;
}

// Inverse of GetTotalLevelPass with five levels to a stage: 7 gives stage 2 level 2, and 2 + 5 * 2
// - 5 is 7 again. Zero or less gives the fresh record.
StageData StageController::ForTotal(int mapNumber) {
    if (mapNumber <= 0) return {1, 0};
    return {(mapNumber - 1) / 5 + 1, (mapNumber - 1) % 5 + 1};
}

StageData StageController::Read() {
    if (!store().hasKey(STAGEDATA)) {
        StageData fresh{1, 0};
        Write(fresh);
        return fresh;
    }
    std::string text = store().getString(STAGEDATA);
    if (auto data = Parse(text)) return *data;

    StageData recovered = ForTotal(Utils::GetStage());
    // The unreadable text is copied to its own key before Write replaces it under STAGEDATA.
    store().setString(STAGEDATA_UNREADABLE, text);
    Write(recovered);
    constexpr size_t shown = 200;
    engine::log::warn("stageData: unreadable level record \"" + text.substr(0, shown) +
                      (text.size() > shown ? "..." : "") + "\", kept under " + std::string(STAGEDATA_UNREADABLE) +
                      "; continuing at stage " + std::to_string(recovered.stage) + " level " +
                      std::to_string(recovered.level) + " from map number " + std::to_string(Utils::GetStage()));
    return recovered;
}

void StageController::Write(const StageData& data) { store().setString(STAGEDATA, ToJson(data)); }

int StageController::GetCurrentStage() { return Read().stage; }
int StageController::GetCurrentLevel() { return Read().level; }

int StageController::GetTotalLevelPass() {
    StageData data = Read();
    return data.level + 5 * data.stage - 5;
}

// Totals past the last map wrap round to 1: lastMap + 1 gives 1 and 2 * lastMap gives lastMap.
// Subtracting 1 before the remainder keeps the result from being 0.
int StageController::MapOfTotal(int total) { return total <= lastMap ? total : (total - 1) % lastMap + 1; }

void StageController::AddLevel() {
    StageData data = Read();
    if (data.level < maxLevelReset) ++data.level;
    else engine::log::info("Error");
    Write(data);
}

void StageController::AddStage() {
    StageData data = Read();
    // Saturates, so a stage at the top of int stays there instead of overflowing.
    data.stage = engine::saturatingAdd(data.stage, 1);
    data.level = 1;
    Write(data);
    OnAddStage();
}

// Keeps the stage and returns to level 1, not to the 0 of a fresh record. In stage 3 the total
// becomes 1 + 15 - 5 = 11, which GameOver then turns into the map number.
void StageController::ResetLevel() {
    StageData data = Read();
    data.level = 1;
    Write(data);
}
