#pragma once
// Where the shop finds the picture of a gun or a hat: sprites that the build's icon bake
// (apps/tools/liftshot-icons) draws from the item's own 3D template.
#include <string>

#include "game/character/gun_mode.h"

inline std::string GunIconSprite(GunMode mode) { return "Icons/Guns/" + std::string(engine::enumName(mode)); }
inline std::string HatIconSprite(int hat) { return "Icons/Hats/hat_" + std::to_string(hat); }
