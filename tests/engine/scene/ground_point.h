#pragma once
// Where a ray meets the ground plane y = 0.
#include "engine/math/ray.h"

inline engine::Vec3 onGround(const engine::Ray& r) { return r.at(-r.origin.y / r.direction.y); }
