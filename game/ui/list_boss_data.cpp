#include "game/ui/list_boss_data.h"

#include "engine/core/content_error.h"
#include "engine/json/record.h"

// The portrait is written as its sprite's name.
template <>
struct engine::json::Codec<engine::Sprite> {
    static void write(const engine::Sprite& v, Json& j) { j = v.name; }
    static void read(const Json& j, engine::Sprite& v, ReadContext& ctx) {
        if (!j.is_string()) return ctx.fail(ctx.expected("a sprite name", j));
        v = engine::Sprite{j.get<std::string>(), nullptr};
    }
};

void BossData::fields(engine::json::Record<BossData>& r) {
    r("bossName", &BossData::bossName)("bossRank", &BossData::bossRank)("bossAvatar", &BossData::bossAvatar)(
        "bossReward", &BossData::bossReward);
}

void ListBossData::fields(engine::json::Record<ListBossData>& r) { r("listBossData", &ListBossData::listBossData); }

size_t ListBossData::recordOf(int stage) const {
    int n = static_cast<int>(listBossData.size());
    return static_cast<size_t>(((stage - 1) % n + n) % n);
}

std::shared_ptr<ListBossData> engine::ResourceLoader<ListBossData>::load(Resources& resources, const std::string& path) {
    std::string file = resources.findFile(path, {".json"});
    if (file.empty()) return nullptr;
    auto out = std::make_shared<ListBossData>();
    std::string why;
    if (!engine::json::fromJson(Resources::readJson(file), *out, &why)) throw ContentError(file, "", why);
    if (out->listBossData.empty())
        throw ContentError(file, "listBossData", "no contracts: a boss level needs at least one record to show");
    return out;
}
