#pragma once

namespace game {
// Registers the game-flow components that content can name.
void registerFlowTypes();
}  // namespace game
