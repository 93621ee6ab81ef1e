#pragma once

namespace game {
// Registers the enemy components that content can name, and their animation methods.
void registerEnemyTypes();
}  // namespace game
