#pragma once
// Scalar helpers in the game's units (degrees for angles, seconds for time).
#include <cmath>

namespace engine::mathf {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.f;
inline constexpr float kRad2Deg = 180.f / kPi;

constexpr float clamp(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }
constexpr int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
constexpr float clamp01(float v) { return clamp(v, 0.f, 1.f); }
constexpr float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
constexpr float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where `v` lies between a and b, clamped to 0..1.
float inverseLerp(float a, float b, float v);
float moveTowards(float current, float target, float maxDelta);
// Shortest signed difference between two angles in degrees, in -180..180.
float deltaAngle(float current, float target);
float lerpAngle(float a, float b, float t);
float moveTowardsAngle(float current, float target, float maxDelta);
// Critically damped spring; never overshoots the target.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);
float smoothStep(float from, float to, float t);
// Wraps t into 0..length.
float repeat(float t, float length);
// Bounces t back and forth in 0..length.
float pingPong(float t, float length);
bool approximately(float a, float b);

}  // namespace engine::mathf
