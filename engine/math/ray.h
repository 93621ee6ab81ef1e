/*
 * Pairs a start point with a direction to find points by distance along it.
 */
#pragma once
#include "engine/math/vec.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 at(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
