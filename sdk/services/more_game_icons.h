#pragma once
// Fetches the more-games list's icons into the picture loader's cache (nothing without a loader):
// when the list is saved, and at start for the stored list, so the list screen opens with them.
#include <vector>

#include "sdk/services/more_game_ob.h"

namespace mygame::sdk {

void fetchMoreGameIcons(const std::vector<MoreGameOb>& games);

}  // namespace mygame::sdk
