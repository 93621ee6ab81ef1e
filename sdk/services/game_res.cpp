/*
 * Keeps the common level in the store as a highest-so-far mark: it reads as 1 until
 * raiseLevelCommon stores more.
 */
#include "sdk/services/game_res.h"

#include "engine/storage/store.h"

namespace mygame::sdk {

int GameRes::LevelCommon() { return engine::Store::instance().getInt(kLevelCommonKey, 1); }

void GameRes::raiseLevelCommon(int level) {
    if (level > LevelCommon()) engine::Store::instance().setInt(kLevelCommonKey, level);
}

}  // namespace mygame::sdk
