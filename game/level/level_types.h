#pragma once

namespace game {
// Registers the level components that content can name.
void registerLevelTypes();
}  // namespace game
