#pragma once
// The autoplayer's steering on the ground plane (x, z): which way to push the stick so that the
// next stretch of the walk keeps clear of the traps it can see.
#include <functional>
#include <span>

#include "engine/math/vec.h"

namespace bot {

// A trap's footprint, already grown by the clearance the body needs.
struct Box2 {
    engine::Vec2 min, max;
    bool contains(engine::Vec2 p) const { return p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y; }
    engine::Vec2 center() const { return (min + max) * 0.5f; }
};

// Whether the segment from `a` to `b` passes through the box's inside.
bool segmentCrossesBox(engine::Vec2 a, engine::Vec2 b, const Box2& box);

// How far the ground is walkable from a point towards another (the navigation mesh).
using WalkableDistance = std::function<float(engine::Vec2 from, engine::Vec2 to)>;

struct SteerChoice {
    engine::Vec2 direction;  // unit, or zero: no clear way
    int side = 0;            // which way it turned off the wanted line: +1, -1, or 0
};

// The direction nearest `wanted` (a unit vector) whose next `lookahead` units cross no box and
// stay on walkable ground, trying turns of growing angle, first to `preferredSide` (+1 turns
// anticlockwise). Standing inside a box, the way out of it comes first.
SteerChoice steerClear(engine::Vec2 position, engine::Vec2 wanted, std::span<const Box2> hazards, float lookahead,
                       int preferredSide, const WalkableDistance& walkable);

}  // namespace bot
