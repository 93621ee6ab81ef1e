/*
 * Turns one 64-bit generator into integers, reals and points. Each draw advances the shared
 * `engine_`, so a seed repeats its results only if the calls come in the same order.
 */
#include "engine/core/random.h"

#include <cmath>

namespace engine {

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For a span of 10 the limit is UINT64_MAX - 5, a multiple of 10; the few draws at or above it
    // are retried.
    uint64_t r;
    do r = engine_(); while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps: both 0 and 1 can come out.
    return static_cast<float>(engine_() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

Vec2 Random::insideUnitCircle() {
    for (;;) {
        Vec2 p{range(-1.f, 1.f), range(-1.f, 1.f)};
        if (p.lengthSquared() <= 1.f) return p;
    }
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        Vec3 p{range(-1.f, 1.f), range(-1.f, 1.f), range(-1.f, 1.f)};
        if (p.lengthSquared() <= 1.f) return p;
    }
}

Vec3 Random::onUnitSphere() {
    for (;;) {
        Vec3 p = insideUnitSphere();
        // Points almost at the centre are redrawn, since their length is too small to divide by
        // reliably.
        if (p.lengthSquared() > 1e-6f) return p.normalized();
    }
}

}  // namespace engine
