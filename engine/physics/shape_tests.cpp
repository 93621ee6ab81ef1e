#include "engine/physics/shape_tests.h"

#include <algorithm>
#include <cmath>

namespace engine::shapes {
namespace {

constexpr float kEps = 1e-7f;

Vec3 axisOf(const Placed& s) {
    Vec3 a;
    a[static_cast<int>(s.dims.z)] = 1;
    return s.rot * a;
}

// Path fraction where the segment first comes within `r` of point `c`.
float sweepPoint(Vec3 p, Vec3 d, Vec3 c, float r) {
    Vec3 m = p - c;
    float cc = Vec3::dot(m, m) - r * r;
    if (cc <= 0) return 0;
    float a = Vec3::dot(d, d);
    if (a < kEps) return -1;
    float b = Vec3::dot(m, d);
    float disc = b * b - a * cc;
    if (disc < 0 || b > 0) return -1;
    float t = (-b - std::sqrt(disc)) / a;
    return t <= 1 ? t : -1;
}

// Closest points of segments p1+s*d1 and p2+t*d2, s and t in 0..1; returns the squared distance.
float segmentSegment(Vec3 p1, Vec3 d1, Vec3 p2, Vec3 d2, float& s, float& t) {
    Vec3 r = p1 - p2;
    float a = Vec3::dot(d1, d1), e = Vec3::dot(d2, d2), f = Vec3::dot(d2, r);
    if (a <= kEps && e <= kEps) {
        s = t = 0;
        return Vec3::dot(r, r);
    }
    if (a <= kEps) {
        s = 0;
        t = std::clamp(f / e, 0.f, 1.f);
    } else {
        float c = Vec3::dot(d1, r);
        if (e <= kEps) {
            t = 0;
            s = std::clamp(-c / a, 0.f, 1.f);
        } else {
            float b = Vec3::dot(d1, d2), denom = a * e - b * b;
            s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.f, 1.f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.f, 1.f);
            }
        }
    }
    Vec3 q = (p1 + d1 * s) - (p2 + d2 * t);
    return Vec3::dot(q, q);
}

// The segment against the box grown by r on every side (the corners count as square, which
// errs by at most r(sqrt(3) - 1) towards a hit).
float sweepBox(Vec3 p, Vec3 d, float r, const Placed& s) {
    Quat inv = s.rot.inverse();
    Vec3 lp = inv * (p - s.pos), ld = inv * d;
    float t0 = 0, t1 = 1;
    for (int i = 0; i < 3; ++i) {
        float h = s.dims[i] + r;
        if (std::fabs(ld[i]) < kEps) {
            if (lp[i] < -h || lp[i] > h) return -1;
            continue;
        }
        float a = (-h - lp[i]) / ld[i], b = (h - lp[i]) / ld[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return -1;
    }
    return t0;
}

}  // namespace

float sweepSpheres(Vec3 aFrom, Vec3 aTo, float aRadius, Vec3 bFrom, Vec3 bTo, float bRadius) {
    // Seen from b, a moves by the difference of the two moves.
    return sweepPoint(aFrom - bFrom, (aTo - aFrom) - (bTo - bFrom), Vec3::zero(), aRadius + bRadius);
}

float sweepSphere(Vec3 from, Vec3 to, float radius, const Placed& shape) {
    Vec3 d = to - from;
    switch (shape.kind) {
        case ShapeKind::Sphere: return sweepPoint(from, d, shape.pos, radius + shape.dims.x);
        case ShapeKind::Box: return sweepBox(from, d, radius, shape);
        case ShapeKind::Capsule: {
            Vec3 axis = axisOf(shape) * shape.dims.y;
            float r = radius + shape.dims.x, s, t;
            if (segmentSegment(from, d, shape.pos - axis, axis * 2.f, s, t) > r * r) return -1;
            // First contact is against the nearest point of the capsule's core.
            Vec3 core = shape.pos - axis + axis * 2.f * t;
            float first = sweepPoint(from, d, core, r);
            return first >= 0 ? first : s;
        }
    }
    return -1;
}

}  // namespace engine::shapes
