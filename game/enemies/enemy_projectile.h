#pragma once
// What the enemies' projectiles share: they hurt only the player, with the hit sound.
#include "engine/core/template.h"
#include "engine/math/vec.h"

namespace engine {
class Collider;
class World;
}  // namespace engine

// Hurts the player behind `other` (tag "Player" with something damageable) by `damage` and plays
// the hit sound; false, doing nothing, for anything else.
bool HitPlayer(engine::Collider& other, float damage);
// An unrotated copy of `effect` at `at`; nothing when the field names no template.
void CreateEffectAt(engine::World& world, const engine::ResourceRef<engine::Template>& effect, engine::Vec3 at);
// Whether a world point lies off the main camera's screen (false when there is no camera).
bool OffScreen(engine::World& world, engine::Vec3 point);
