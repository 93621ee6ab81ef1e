#pragma once

namespace game {

// Adds the HUD and menu components to the class registry, so content can name them.
void registerGameUiTypes();

}  // namespace game
