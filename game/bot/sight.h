#pragma once
// What the autoplayer sees of the scene: the live enemies and the pick-ups worth a walk, the
// traps to keep out of and the elevator. It only reads the scene.
#include <optional>
#include <vector>

#include "engine/core/world.h"
#include "game/bot/steering.h"

class PlayerController;

namespace bot {

enum class GoalKind { Enemy, Pickup, Exit };

struct Goal {
    GoalKind kind = GoalKind::Enemy;
    engine::Vec3 position;
    float distance = 0;  // straight, from the player
};

struct Sight {
    std::vector<Goal> goals;   // enemies and pick-ups, nearest first
    std::vector<Box2> hazards;  // grown by the clearance
    std::optional<engine::Vec3> exit;
    int enemiesAlive = 0;
};

// Fills `out` (its storage is reused from look to look). `clearance` is how far from a trap's
// colliders the body should keep.
void look(engine::World& world, const PlayerController& player, float clearance, Sight& out);

}  // namespace bot
