#pragma once

namespace apps {

// Registers every component class of the engine and the game, so that content can name them.
void registerAllTypes();

}  // namespace apps
