#pragma once
// One seedable generator. Integer draws exclude the upper bound; real draws include both ends.
#include <cstdint>
#include <random>

#include "engine/math/vec.h"

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void seed(uint64_t s) { engine_.seed(s); }

    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // A real number in [min, max].
    float range(float min, float max);
    // A real number in [0, 1].
    float value();
    Vec2 insideUnitCircle();
    Vec3 insideUnitSphere();
    Vec3 onUnitSphere();

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
