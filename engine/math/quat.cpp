/*
 * Builds, reads and blends rotations. euler multiplies three angleAxis turns in the order Y, X, Z
 * and eulerAngles undoes just that order, so the two must change together. lookRotation makes a
 * right, up, forward basis and hands it to fromBasis; slerp and rotateTowards share
 * slerpUnclamped.
 */
#include "engine/math/quat.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// The rotation whose matrix has these columns (right, up, forward).
Quat fromBasis(Vec3 r, Vec3 u, Vec3 f) {
    // The columns must be orthonormal. Each branch divides by four times the component it picked,
    // chosen large so that neither the root nor the division nears zero. With no turn the trace is
    // 3, s is 4 and q is (0, 0, 0, 1).
    float m00 = r.x, m10 = r.y, m20 = r.z;
    float m01 = u.x, m11 = u.y, m21 = u.z;
    float m02 = f.x, m12 = f.y, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

// repeat can round a tiny negative angle up to exactly 360, which should read as 0.
float wrap360(float degrees) {
    float a = mathf::repeat(degrees, 360.f);
    return a >= 360.f ? 0.f : a;
}

}  // namespace

Quat Quat::euler(Vec3 d) {
    // Applied Z first, then X, then Y: q = qy * qx * qz.
    return angleAxis(d.y, Vec3::up()) * angleAxis(d.x, Vec3::right()) * angleAxis(d.z, Vec3::forward());
}

// 90 degrees about up: half is 45, giving (0, 0.707, 0, 0.707).
Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    float half = degrees * mathf::kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Vec3 Quat::eulerAngles() const {
    Quat q = normalized();
    // Rotation matrix elements of R = Ry * Rx * Rz.
    float m12 = 2.f * (q.y * q.z - q.w * q.x);
    // Rounding can push the sine just past 1, where asin gives NaN.
    float sinX = std::clamp(-m12, -1.f, 1.f);
    float ex, ey, ez;
    if (std::abs(sinX) > 0.99999f) {
        // Looking straight up or down: yaw and roll turn about the same axis; put it all in yaw.
        ex = std::copysign(90.f, sinX);
        float m00 = 1.f - 2.f * (q.y * q.y + q.z * q.z);
        float m20 = 2.f * (q.x * q.z - q.w * q.y);
        ey = std::atan2(-m20, m00) * mathf::kRad2Deg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * mathf::kRad2Deg;
        float m02 = 2.f * (q.x * q.z + q.w * q.y);
        float m22 = 1.f - 2.f * (q.x * q.x + q.y * q.y);
        float m10 = 2.f * (q.x * q.y + q.w * q.z);
        float m11 = 1.f - 2.f * (q.x * q.x + q.z * q.z);
        ey = std::atan2(m02, m22) * mathf::kRad2Deg;
        ez = std::atan2(m10, m11) * mathf::kRad2Deg;
    }
    // A pitch of -30 reads back as 330.
    return {wrap360(ex), wrap360(ey), wrap360(ez)};
}

Quat Quat::normalized() const {
    float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len < 1e-12f) return identity();
    return {x / len, y / len, z / len, w / len};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    // normalized gives zero for a tiny vector, which has no direction to look in.
    if (f.lengthSquared() < 1e-12f) return identity();
    Vec3 r = Vec3::cross(up, f);
    if (r.lengthSquared() < 1e-12f) return fromToRotation(Vec3::forward(), f);  // forward along up
    r = r.normalized();
    Vec3 u = Vec3::cross(f, r);
    return fromBasis(r, u, f);
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.normalized(), b = to.normalized();
    float d = Vec3::dot(a, b);
    if (d >= 1.f - 1e-6f) return identity();
    if (d <= -1.f + 1e-6f) {
        // Opposite: half a turn about any axis at right angles to `from`.
        Vec3 axis = Vec3::cross(Vec3::right(), a);
        // `from` lies along X, so the first cross product vanishes.
        if (axis.lengthSquared() < 1e-6f) axis = Vec3::cross(Vec3::up(), a);
        return angleAxis(180.f, axis);
    }
    // For an angle t, (cross, 1 + dot) is the wanted quaternion times 2 cos(t/2), so normalising
    // is enough. The opposite case is split off above because that factor vanishes there. A zero
    // input gives identity.
    Vec3 c = Vec3::cross(a, b);
    return Quat{c.x, c.y, c.z, 1.f + d}.normalized();
}

Quat Quat::lerp(Quat a, Quat b, float t) {
    t = mathf::clamp01(t);
    // q and -q are the same rotation; the sign with a positive dot takes the short way round.
    if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

namespace {
Quat slerpUnclamped(Quat a, Quat b, float t) {
    float d = Quat::dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Under about 1.8 degrees between the quaternions sin(theta) is too small to divide by well,
    // so mix and normalise instead.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}
}  // namespace

Quat Quat::slerp(Quat a, Quat b, float t) { return slerpUnclamped(a, b, mathf::clamp01(t)); }

float Quat::angle(Quat a, Quat b) {
    // abs makes q and -q count as equal; min keeps acos in range after rounding.
    float d = std::min(std::abs(dot(a.normalized(), b.normalized())), 1.f);
    return d > 1.f - 1e-6f ? 0.f : 2.f * std::acos(d) * mathf::kRad2Deg;
}

Quat Quat::rotateTowards(Quat from, Quat to, float maxDegrees) {
    // angle reports 0 below about 0.16 degrees, so such a close pair snaps to `to` instead of
    // dividing by zero. 90 degrees apart with a limit of 30 gives t = 1/3.
    float a = angle(from, to);
    if (a == 0) return to;
    return slerpUnclamped(from, to, std::min(1.f, maxDegrees / a));
}

}  // namespace engine
