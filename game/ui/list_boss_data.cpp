/*
 * Loads the boss list from JSON and maps a stage number to a record. The loader separates two
 * failures: a file that is not found gives null, while one with the wrong shape, a bad record or
 * no records throws a ContentError naming the place. Refusing an empty list also protects
 * recordOf, which divides by the list's size.
 */
#include "game/ui/list_boss_data.h"

#include "engine/core/content_error.h"
#include "engine/json/record.h"

// The portrait is written as its sprite's name.
template <>
struct engine::json::Codec<engine::Sprite> {
    static void write(const engine::Sprite& v, Json& j) { j = v.name; }
    static void read(const Json& j, engine::Sprite& v, ReadContext& ctx) {
        if (!j.is_string()) return ctx.fail(ctx.expected("a sprite name", j));
        // Only the name is filled in here; the sprite's second member stays null.
        v = engine::Sprite{j.get<std::string>(), nullptr};
    }
};

void BossData::fields(engine::json::Record<BossData>& r) {
    r("bossName", &BossData::bossName)("bossRank", &BossData::bossRank)("bossAvatar", &BossData::bossAvatar)(
        "bossReward", &BossData::bossReward);
}

size_t ListBossData::recordOf(int stage) const {
    int n = static_cast<int>(listBossData.size());
    // The second modulo keeps the index in range for stages below 1: with 3 records, stage 4 gives
    // 0 and stage 0 gives 2.
    return static_cast<size_t>(((stage - 1) % n + n) % n);
}

std::shared_ptr<ListBossData> engine::ResourceLoader<ListBossData>::load(Resources& resources, const std::string& path) {
    std::string file = resources.findFile(path, {".json"});
    if (file.empty()) return nullptr;
    Json j = Resources::readJson(file);
    auto list = j.is_object() ? j.find("listBossData") : j.end();
    if (list == j.end() || !list->is_array()) throw ContentError(file, "", "expected an object with a \"listBossData\" list");
    auto out = std::make_shared<ListBossData>();
    for (size_t i = 0; i < list->size(); ++i) {
        std::string why;
        if (!engine::json::fromJson((*list)[i], out->listBossData.emplace_back(), &why))
            throw ContentError(file, "listBossData[" + std::to_string(i) + "]", why);
    }
    if (out->listBossData.empty())
        throw ContentError(file, "listBossData", "no contracts: a boss level needs at least one record to show");
    return out;
}
