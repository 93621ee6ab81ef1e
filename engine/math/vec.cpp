/*
 * Implements the longer Vec3 operations: stepping, angles, turning, projection and a damped
 * spring. Where a vector is too short to have a direction, they return a defined result instead of
 * dividing by its length.
 */
#include "engine/math/vec.h"

#include <algorithm>

#include "engine/math/mathf.h"
#include "engine/math/quat.h"

namespace engine {

Vec3 Vec3::moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float dist = d.length();
    if (dist <= maxDelta || dist == 0) return target;
    return current + d / dist * maxDelta;
}

float Vec3::angle(Vec3 from, Vec3 to) {
    float denom = std::sqrt(from.lengthSquared() * to.lengthSquared());
    if (denom < 1e-15f) return 0;
    // Rounding can take the cosine of parallel vectors just past 1, where acos gives NaN.
    return std::acos(std::clamp(dot(from, to) / denom, -1.f, 1.f)) * mathf::kRad2Deg;
}

float Vec3::signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    float a = angle(from, to);
    // The cross product tells the side: forward to right about up is +90.
    return dot(axis, cross(from, to)) < 0 ? -a : a;
}

Vec3 Vec3::rotateTowards(Vec3 current, Vec3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
    float curLen = current.length(), tarLen = target.length();
    // A vector of almost no length has no direction to turn, so it just moves.
    if (curLen < 1e-6f || tarLen < 1e-6f) return moveTowards(current, target, maxMagnitudeDelta);
    Vec3 from = current / curLen, to = target / tarLen;
    float between = std::acos(std::clamp(dot(from, to), -1.f, 1.f));
    // Length and direction change independently, each within its own limit.
    float newLen = mathf::moveTowards(curLen, tarLen, maxMagnitudeDelta);
    if (between <= maxRadiansDelta) return to * newLen;
    Vec3 axis = cross(from, to);
    if (axis.lengthSquared() < 1e-12f) {
        // Opposite directions: turn about any axis at right angles.
        axis = cross(from, Vec3::up());
        if (axis.lengthSquared() < 1e-12f) axis = cross(from, Vec3::right());
    }
    Vec3 turned = Quat::angleAxis(maxRadiansDelta * mathf::kRad2Deg, axis) * from;
    return turned.normalized() * newLen;
}

Vec3 Vec3::project(Vec3 v, Vec3 onNormal) {
    float sq = onNormal.lengthSquared();
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) on (0, 2, 0) gives
    // (0, 4, 0).
    return sq < 1e-15f ? Vec3{} : onNormal * (dot(v, onNormal) / sq);
}

Vec3 Vec3::projectOnPlane(Vec3 v, Vec3 planeNormal) { return v - project(v, planeNormal); }

// normal must be unit length: (1, -1, 0) off (0, 1, 0) gives (1, 1, 0).
Vec3 Vec3::reflect(Vec3 direction, Vec3 normal) { return direction - normal * (2.f * dot(direction, normal)); }

Vec3 Vec3::smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    Vec3 originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    float sq = change.lengthSquared();
    // Scales the whole vector, so its direction is kept; with an infinite maxSpeed the test is
    // false and nothing is clipped.
    if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
    target = current - change;
    Vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * e;
    Vec3 output = target + (change + temp) * e;
    // Never past the target.
    if (dot(originalTo - current, output - originalTo) > 0) {
        // The output has crossed the plane through the target that faces the start, so it stops on
        // the target and velocity becomes zero.
        output = originalTo;
        velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : Vec3{};
    }
    return output;
}

}  // namespace engine
