#pragma once

namespace game {
// Registers the player-side components that content can name, and their animation methods.
void registerPlayerTypes();
}  // namespace game
