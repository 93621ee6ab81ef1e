#pragma once
// The benchmark's arena: a 40 x 60 map with walls, pillars and moving traps, 200 chasing enemies,
// a running player and 600 bullets in flight, with the target searches the characters make.
#include <vector>

#include "engine/core/template.h"
#include "engine/core/world.h"

namespace benchphysics {

// Layers of the arena.
constexpr int kPlayer = 8, kEnemy = 9, kObstacle = 10, kBullet = 11, kTrap = 12;

// The map alone (ground, walls, pillars, traps, surface), as a template.
engine::Json mapTemplate();

struct Arena {
    engine::GameObject* map = nullptr;
    engine::GameObject* player = nullptr;
    long long searches = 0;   // target searches made
    long long queryNanos = 0;  // time spent in them
};

// Fills `world` with the whole scene; registers the layers and component types it needs.
Arena& buildArena(engine::World& world, int enemies, int bullets);

}  // namespace benchphysics
