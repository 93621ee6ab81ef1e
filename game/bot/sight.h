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
    // Grown by the clearance, and stretched over where a moving trap is heading.
    std::vector<Box2> hazards;
    std::vector<Box2> seen;    // the traps as they stood at this look, for the next one
    std::optional<engine::Vec3> exit;
    int enemiesAlive = 0;
    float enemyHealth = 0;  // the hit points of all of them together
};

// Fills `out` (its storage is reused from look to look). `clearance` is how far from a trap's
// colliders the body should keep. A trap that moved since the last look, `sinceLast` seconds
// ago, also covers where it will be `lead` seconds from now.
void look(engine::World& world, const PlayerController& player, float clearance, float sinceLast, float lead, Sight& out);

}  // namespace bot
