#pragma once
// The boss contracts, a data asset ("UI/ListBossData.json"):
//     { "listBossData": [ { "bossName": "Big Knife", "bossRank": "C", "bossAvatar": "Boss/knife",
//                           "bossReward": 300 }, ... ] }
// The current stage picks the record; the list repeats, while the contract number keeps
// growing. A list without records is a content error.
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/ui/sprite.h"

namespace engine::json {
template <class T>
class Record;
}

struct BossData {
    std::string bossName;
    std::string bossRank;
    engine::Sprite bossAvatar;
    int bossReward = 200;  // money

    static void fields(engine::json::Record<BossData>& r);
};

struct ListBossData {
    std::vector<BossData> listBossData;

    // The contract of stage `stage` (from 1): record (stage - 1) mod n; the next contract is
    // the record after it, the first after the last.
    const BossData& current(int stage) const { return listBossData[recordOf(stage)]; }
    const BossData& next(int stage) const { return listBossData[recordOf(stage + 1)]; }
    size_t recordOf(int stage) const;
};

template <>
struct engine::ResourceLoader<ListBossData> {
    static std::shared_ptr<ListBossData> load(Resources& resources, const std::string& path);
};
