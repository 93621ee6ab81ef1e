#pragma once
// The gun identities (each also names its model, "Weapon/<name>") and the firing patterns.
#include <optional>

#include "engine/core/reflect.h"

enum class GunMode {
    Pistol, Aka, Aka47, Sniper, Gattling, Shotgun, AG_043, Bennelli, Circle, GunKnife, Laze, Poison, Shotgun2,
    PoisonPlayer, Rectangle, Shorty, ChickLow
};
ENGINE_ENUM(GunMode, "Pistol", "Aka", "Aka47", "Sniper", "Gattling", "Shotgun", "AG_043", "Bennelli", "Circle",
            "GunKnife", "Laze", "Poison", "Shotgun2", "PoisonPlayer", "Rectangle", "Shorty", "ChickLow")

enum class FireMode { Auto, Burst, Single };
ENGINE_ENUM(FireMode, "Auto", "Burst", "Single")

// The number the shop stores for a player's gun (0 to 12; 9 to 12 are the special guns) to its
// gun; nothing for any other number.
std::optional<GunMode> PlayerGunMode(int index);
