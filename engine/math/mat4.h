#pragma once
// 4 x 4 matrices for drawing, column-major as GL reads them.
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace engine {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
                r.at(row, c) = s;
            }
        return r;
    }

    // Translation, rotation, then scale: where a mesh's vertices go in the world.
    static Mat4 trs(Vec3 t, Quat q, Vec3 s) {
        Mat4 r;
        Vec3 x = q * Vec3{s.x, 0, 0}, y = q * Vec3{0, s.y, 0}, z = q * Vec3{0, 0, s.z};
        r.at(0, 0) = x.x; r.at(1, 0) = x.y; r.at(2, 0) = x.z;
        r.at(0, 1) = y.x; r.at(1, 1) = y.y; r.at(2, 1) = y.z;
        r.at(0, 2) = z.x; r.at(1, 2) = z.y; r.at(2, 2) = z.z;
        r.at(0, 3) = t.x; r.at(1, 3) = t.y; r.at(2, 3) = t.z;
        return r;
    }

    // A view from `eye` with the given axes (orthonormal): GL looks down -Z, so `forward`
    // becomes -Z of the view space.
    static Mat4 view(Vec3 eye, Vec3 right, Vec3 up, Vec3 forward) {
        Mat4 v;
        const Vec3 rows[] = {right, up, -forward};
        for (int i = 0; i < 3; ++i) {
            v.at(i, 0) = rows[i].x;
            v.at(i, 1) = rows[i].y;
            v.at(i, 2) = rows[i].z;
            v.at(i, 3) = -Vec3::dot(rows[i], eye);
        }
        return v;
    }

    // A view looking from `eye` along `forward`; `up` need not be exact.
    static Mat4 lookAlong(Vec3 eye, Vec3 forward, Vec3 up) {
        Vec3 f = forward.normalized();
        Vec3 r = Vec3::cross(up, f).normalized();  // the engine's right for a +Z forward and +Y up
        return view(eye, r, Vec3::cross(f, r), f);
    }

    // An orthographic projection of the box [l, r] x [b, t] and depths n to f in front.
    static Mat4 orthographic(float l, float r, float b, float t, float n, float f) {
        Mat4 o;
        o.at(0, 0) = 2 / (r - l);
        o.at(1, 1) = 2 / (t - b);
        o.at(2, 2) = -2 / (f - n);
        o.at(0, 3) = -(r + l) / (r - l);
        o.at(1, 3) = -(t + b) / (t - b);
        o.at(2, 3) = -(f + n) / (f - n);
        return o;
    }

    Vec3 transformPoint(Vec3 p) const {
        float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
        if (w == 0) w = 1;
        return {(at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3)) / w,
                (at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3)) / w,
                (at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)) / w};
    }
};

}  // namespace engine
