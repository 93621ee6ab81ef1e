/*
 * Implements scalar helpers for easing, wrapping and angles. The angle functions rest on
 * deltaAngle, which rests on repeat, so a change to repeat's range reaches them all.
 */
#include "engine/math/mathf.h"

#include <algorithm>

namespace engine::mathf {

float inverseLerp(float a, float b, float v) { return a == b ? 0.f : clamp01((v - a) / (b - a)); }

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// floor rounds down, so negatives wrap upwards: repeat(-30, 360) = -30 + 360 = 330. Rounding may
// give length itself.
float repeat(float t, float length) { return clamp(t - std::floor(t / length) * length, 0.f, length); }

// Folds a period of twice the length: pingPong(7, 5) = 5 - |7 - 5| = 3.
float pingPong(float t, float length) {
    t = repeat(t, length * 2.f);
    return length - std::abs(t - length);
}

// From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20.
float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.f);
    return d > 180.f ? d - 360.f : d;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowardsAngle(float current, float target, float maxDelta) {
    float d = deltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // The result is not wrapped: 350 towards 10 by 15 gives 365.
    return moveTowards(current, current + d, maxDelta);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    // Clipping below moves target, so the overshoot test needs the real one.
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    change = clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // Never past the target.
    if ((originalTo - current > 0.f) == (output > originalTo)) {
        output = originalTo;
        velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.f;
    }
    return output;
}

float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    t = -2.f * t * t * t + 3.f * t * t;
    return to * t + from * (1.f - t);
}

// The tolerance is relative for large values, with a floor of 8e-6 near zero.
bool approximately(float a, float b) {
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f * 8.f);
}

}  // namespace engine::mathf
