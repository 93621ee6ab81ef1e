#include "game/bot/steering.h"

#include <algorithm>
#include <cmath>

namespace bot {
namespace {

using engine::Vec2;

Vec2 rotated(Vec2 v, float degrees) {
    const float r = degrees * 3.14159265f / 180.f, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The shortest way out of a box: straight to its nearest side.
Vec2 wayOut(Vec2 p, const Box2& box) {
    const float left = p.x - box.min.x, right = box.max.x - p.x, down = p.y - box.min.y, up = box.max.y - p.y;
    const float least = std::min({left, right, down, up});
    if (least == left) return {-1, 0};
    if (least == right) return {1, 0};
    if (least == down) return {0, -1};
    return {0, 1};
}

}  // namespace

bool segmentCrossesBox(Vec2 a, Vec2 b, const Box2& box) {
    float enter = 0, leave = 1;
    const float from[2] = {a.x, a.y}, delta[2] = {b.x - a.x, b.y - a.y};
    const float lo[2] = {box.min.x, box.min.y}, hi[2] = {box.max.x, box.max.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(delta[axis]) < 1e-6f) {
            if (from[axis] <= lo[axis] || from[axis] >= hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - from[axis]) / delta[axis], t1 = (hi[axis] - from[axis]) / delta[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter >= leave) return false;
    }
    return true;
}

SteerChoice steerClear(Vec2 position, Vec2 wanted, std::span<const Box2> hazards, float lookahead, int preferredSide,
                       const WalkableDistance& walkable) {
    for (const Box2& box : hazards)
        if (box.contains(position)) return {wayOut(position, box), 0};

    const auto clear = [&](Vec2 direction) {
        const Vec2 end = position + direction * lookahead;
        for (const Box2& box : hazards)
            if (segmentCrossesBox(position, end, box)) return false;
        // A wall close ahead is no way either; a short stretch is enough to slide along it.
        return !walkable || walkable(position, end) >= std::min(lookahead, 0.75f);
    };
    const int side = preferredSide < 0 ? -1 : 1;
    if (clear(wanted)) return {wanted, 0};
    // The preferred side is kept as long as a moderate turn serves, so that the walk round a
    // trap does not swing from one side to the other; sharp turns come last, either side.
    for (float limit : {100.f, 180.f})
        for (int s : {side, -side})
            for (float angle = limit == 100.f ? 20.f : 120.f; angle <= limit; angle += 20) {
                const Vec2 d = rotated(wanted, angle * static_cast<float>(s));
                if (clear(d)) return {d, s};
            }
    return {};
}

}  // namespace bot
