#pragma once
// A curve of keyframes with tangents (cubic Hermite between keys), as designers draw them for
// custom easing and flight paths. Outside its keys it holds the end values.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys);
    static Curve linear(float t0, float v0, float t1, float v1);
    static Curve easeInOut(float t0, float v0, float t1, float v1);

    float evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

private:
    std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace engine
