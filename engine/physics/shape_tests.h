#pragma once
// Exact tests of a moving sphere (a segment with a radius) against the collider shapes, for
// bullets and sphere overlaps. They return the fraction of the path at first contact, or -1.
#include "engine/math/quat.h"
#include "engine/physics/collider.h"

namespace engine::shapes {

// A shape placed in the world: dims as Collider::scaledDimensions.
struct Placed {
    ShapeKind kind;
    Vec3 dims;
    Vec3 pos;
    Quat rot;
};

float sweepSphere(Vec3 from, Vec3 to, float radius, const Placed& shape);
// Two spheres both moving along straight paths over the same step.
float sweepSpheres(Vec3 aFrom, Vec3 aTo, float aRadius, Vec3 bFrom, Vec3 bTo, float bRadius);
inline bool sphereOverlaps(Vec3 centre, float radius, const Placed& shape) {
    return sweepSphere(centre, centre, radius, shape) >= 0;
}

}  // namespace engine::shapes
