/*
 * Provides the small vector types the engine's maths passes by value. Simple operations are
 * constexpr and inline here, while the longer Vec3 ones are only declared, since turning needs
 * Quat, whose header includes this one. Nothing keeps a vector at unit length, so functions that
 * need a direction either normalise it or leave that to the caller.
 */
#pragma once
// Vectors. The world is Y-up with +Z forward and +X right (seen from above, a positive turn
// about Y goes clockwise), the convention the game's angles are written in.
#include <cmath>

namespace engine {

// Also used for points in the ground plane, where y holds the world z.
struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // s must not be zero: float division then gives infinity or NaN.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares exactly, so values that differ by rounding alone are unequal.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float lengthSquared() const { return x * x + y * y; }
    // Lengths up to 1e-5 give the zero vector, not a unit one, which callers can test for.
    Vec2 normalized() const { float l = length(); return l > 1e-5f ? *this / l : Vec2{}; }
    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    // 0 is x, 1 is y and every other index gives z.
    constexpr float& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    constexpr float operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float lengthSquared() const { return x * x + y * y + z * z; }
    // The same 1e-5 limit as in Vec2; Quat::lookRotation relies on the zero result to detect a
    // missing direction.
    Vec3 normalized() const { float l = length(); return l > 1e-5f ? *this / l : Vec3{}; }

    static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // In this world's axes right x up = forward and up x forward = right; swapping the arguments
    // flips the sign. Quat::lookRotation relies on this order to build its basis.
    static constexpr Vec3 cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    // t is held to 0..1, so 1.5 gives b, while lerpUnclamped goes on past it: from 0 to 10 at 1.5
    // gives 15.
    static constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        return a + (b - a) * t;
    }
    static constexpr Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    // Moves `current` towards `target` by at most `maxDelta`, never past it.
    static Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);
    // Unsigned angle in degrees.
    static float angle(Vec3 from, Vec3 to);
    // Signed angle in degrees about `axis`.
    static float signedAngle(Vec3 from, Vec3 to, Vec3 axis);
    // Turns direction `current` towards `target` by at most `maxRadiansDelta`, changing its length
    // by at most `maxMagnitudeDelta`.
    static Vec3 rotateTowards(Vec3 current, Vec3 target, float maxRadiansDelta, float maxMagnitudeDelta);
    // The part of v along onNormal, which need not be unit length; zero when onNormal is nearly
    // zero.
    static Vec3 project(Vec3 v, Vec3 onNormal);
    // What is left of v once project has taken out the part along planeNormal, so a zero normal
    // returns v unchanged.
    static Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal);
    // Flips the part of direction along normal, which must be unit length.
    static Vec3 reflect(Vec3 direction, Vec3 normal);
    // Critically damped spring towards `target`; never overshoots; `velocity` is carried by the caller.
    static Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                           float maxSpeed = INFINITY);

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 down() { return {0, -1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 back() { return {0, 0, -1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 left() { return {-1, 0, 0}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// Plain storage for four floats, with no arithmetic.
struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

}  // namespace engine
