#pragma once
// Small helpers shared by the orchestrator's source files.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/storage/store.h"
#include "sdk/ads/ads_base.h"
#include "sdk/plugin/game_helper.h"

namespace mygame::sdk::detail {

inline engine::Store& store() { return engine::Store::instance(); }
inline int64_t nowMs() { return plugin::Android::GameHelper::CurrentTimeMilisReal(); }
// Milliseconds since `stamp`. A stamp ahead of now means the device clock was set back: the
// stamp moves to now, so a spacing counts from the jump instead of holding ads back for as
// long as the clock went back.
inline int64_t elapsedSince(int64_t& stamp) {
    const int64_t now = nowMs();
    if (stamp > now) stamp = now;
    return now - stamp;
}
inline bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// During play, networks of the exclusion list are passed over, except AppLovin MAX holding an ad
// that another network filled and that network is not excluded.
inline bool excludedDuringPlay(AdsBase* entry, const std::vector<int>& exclusion, bool isSplash) {
    if (exclusion.empty() || !contains(exclusion, entry->adsType)) return false;
    return !(entry->adsType == network::ApplovinMax && entry->getFullLoaded(isSplash) > 0 &&
             !contains(exclusion, entry->adsFullSubType));
}

// The load walk over a rotation list and then its fallback list, one attempt per entry.
struct LoadWalk {
    int& index;
    int& phase;   // 0 rotation, 1 fallback
    int& attempts;

    void begin(int rotationStart, const std::vector<AdsBase*>& circle, const std::vector<AdsBase*>& re) {
        if (!circle.empty()) {
            phase = 0;
            index = rotationStart;
            attempts = static_cast<int>(circle.size());
        } else {
            phase = 1;
            index = 0;
            attempts = static_cast<int>(re.size());
        }
    }

    // The entry to try next, or null when no attempt is left.
    AdsBase* next(const std::vector<AdsBase*>& circle, const std::vector<AdsBase*>& re) {
        const auto& list = phase == 0 ? circle : re;
        if (attempts <= 0 || list.empty()) return nullptr;
        int size = static_cast<int>(list.size());
        if (index < 0 || index >= size) index = 0;
        AdsBase* entry = list[index];
        index = (index + 1) % size;
        if (--attempts <= 0 && phase == 0) {
            phase = 1;
            index = 0;
            attempts = static_cast<int>(re.size());
        }
        return entry;
    }
};

}  // namespace mygame::sdk::detail
