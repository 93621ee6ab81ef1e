/*
 * Keeps one flag for each kind of hold and derives the time scale from both, so the game runs
 * again only after the last hold ends.
 */
#include "sdk/ads/open_ad_pause.h"

#include "engine/core/world.h"

namespace mygame::sdk::openad {

namespace {

bool held[2] = {false, false};

void apply() {
    if (engine::World::exists()) engine::World::current().time().timeScale = (held[0] || held[1]) ? 0.f : 1.f;
}

}  // namespace

void pauseGame(Hold hold) {
    held[int(hold)] = true;
    apply();
}

void resumeGame(Hold hold) {
    // Releasing a hold that is not set leaves the time scale alone.
    if (!held[int(hold)]) return;
    held[int(hold)] = false;
    apply();
}

bool isHeld(Hold hold) { return held[int(hold)]; }

}  // namespace mygame::sdk::openad
