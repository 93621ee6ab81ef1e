/*
 * Moves a transform part of the way towards a point built from the target's coordinates on the
 * followed axes and its own on the others. Any shift comes from the bonus arguments; the offset
 * recorded by start() is not added here.
 */
#include "game/player/base_follow.h"

#include <algorithm>

void BaseFollow::start() {
    if (engine::Transform* t = target.get()) offset = transform().position() - t->position();
}

void BaseFollow::FollowToTarget(float bonusX, float bonusY, float bonusZ) {
    engine::Transform* t = target.get();
    if (!t) return;
    const engine::Vec3 own = transform().position();
    const engine::Vec3 to = t->position();
    bool x = false, y = false, z = false;
    switch (followAxis) {
        case FollowAxis::X: x = true; break;
        case FollowAxis::Y: y = true; break;
        case FollowAxis::Z: z = true; break;
        case FollowAxis::XY: x = y = true; break;
        case FollowAxis::XZ: x = z = true; break;
        case FollowAxis::YZ: y = z = true; break;
        case FollowAxis::XYZ: x = y = z = true; break;
    }
    // A value outside the enum keeps the previous targetPosition. The unsigned cast makes negative
    // values fail the test too.
    const bool known = static_cast<unsigned>(followAxis) <= static_cast<unsigned>(FollowAxis::XYZ);
    if (known)
        FollowInAxis((x ? to.x : own.x) + bonusX, (y ? to.y : own.y) + bonusY, (z ? to.z : own.z) + bonusZ);
    // With smoothFollow 0.25, a gap of 10 shrinks to 7.5, then 5.625.
    transform().setPosition(own + (targetPosition - own) * std::clamp(smoothFollow, 0.f, 1.f));
}

engine::Vec3 BaseFollow::FollowInAxis(float _x, float _y, float _z) {
    targetPosition = {_x, _y, _z};
    return targetPosition;
}
