#pragma once
// Rotations as unit quaternions. Euler angles are in degrees and applied Z, then X, then Y
// (roll, pitch, yaw), and read back in 0..360.
#include "engine/math/vec.h"

namespace engine {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat identity() { return {0, 0, 0, 1}; }
    static Quat euler(Vec3 degrees);
    static Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }
    static Quat angleAxis(float degrees, Vec3 axis);
    // Rotation whose forward (+Z) looks along `forward` with `up` as close to its up as possible.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    static Quat fromToRotation(Vec3 from, Vec3 to);
    static Quat slerp(Quat a, Quat b, float t);
    static Quat lerp(Quat a, Quat b, float t);
    // Turns `from` towards `to` by at most `maxDegrees`.
    static Quat rotateTowards(Quat from, Quat to, float maxDegrees);
    // Angle in degrees between two rotations.
    static float angle(Quat a, Quat b);
    static constexpr float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    // Euler angles in degrees, each in 0..360.
    Vec3 eulerAngles() const;
    Quat normalized() const;
    constexpr Quat conjugate() const { return {-x, -y, -z, w}; }
    // The inverse of a unit quaternion.
    constexpr Quat inverse() const { return conjugate(); }

    constexpr Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w,
                w * o.w - x * o.x - y * o.y - z * o.z};
    }
    constexpr Vec3 operator*(Vec3 v) const {
        // v' = v + 2w(q x v) + 2 q x (q x v)
        Vec3 q{x, y, z};
        Vec3 t = Vec3::cross(q, v) * 2.f;
        return v + t * w + Vec3::cross(q, t);
    }
    constexpr bool operator==(const Quat&) const = default;
};

}  // namespace engine
