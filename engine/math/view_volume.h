#pragma once
// The six planes of what a view-projection matrix shows (a camera's frustum or a light's box),
// to leave out before drawing what cannot appear in it.
//
// A sphere is kept when no plane has it wholly outside: the test may keep a sphere near a
// corner that misses the volume (drawing it costs a little), never drops one that reaches in.
#include "engine/math/mat4.h"
#include "engine/math/vec.h"

namespace engine {

class ViewVolume {
public:
    // Points p with -w <= x, y, z <= w after `viewProjection` (GL's clip space) are inside.
    explicit ViewVolume(const Mat4& viewProjection);

    bool touchesSphere(Vec3 centre, float radius) const;

private:
    struct Plane {
        Vec3 normal;  // pointing inwards, not normalised
        float offset;
        float length;  // of normal
    };
    Plane planes_[6];
};

}  // namespace engine
