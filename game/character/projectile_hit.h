#pragma once
// What a straight projectile (bullet or dart) does to the collider it enters.
#include <string>

namespace engine {
class Collider;
}

// Hurts `other` when it carries `tagCheck`, is damageable and is not a shield (with the hit
// sound first when `hitSound`), leaving blood. True when the projectile is spent: it met its
// tag, a "Block" or an "Obstacle".
bool StrikeOnEnter(engine::Collider& other, const std::string& tagCheck, float damage, bool hitSound);
