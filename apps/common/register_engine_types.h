#pragma once

namespace apps {

// Registers every component class of the engine (physics, navigation, animation, audio, effects,
// UI, drawing), so that content can name them.
void registerEngineTypes();

}  // namespace apps
