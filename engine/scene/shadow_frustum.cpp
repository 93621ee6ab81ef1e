#include "engine/scene/shadow_frustum.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/scene/camera.h"

namespace engine {
namespace {

// Where the camera's ray through the normalised screen point (nx, ny) meets the ground, held
// within `reach` of `centre` (a ray that misses the ground goes `reach` along its direction).
Vec3 groundPoint(const Camera& cam, float aspect, float nx, float ny) {
    const Transform& t = cam.transform();
    Vec3 origin = t.position(), dir;
    if (cam.orthographic) {
        origin = origin + t.right() * (nx * cam.orthographicSize * aspect) + t.up() * (ny * cam.orthographicSize);
        dir = t.forward();
    } else {
        const float h = std::tan(cam.fieldOfView * 0.5f * mathf::kDeg2Rad);
        dir = (t.forward() + t.right() * (nx * h * aspect) + t.up() * (ny * h)).normalized();
    }
    if (dir.y > -1e-4f) return origin + dir * 1000.f;
    return origin + dir * (-origin.y / dir.y);
}

Vec3 heldWithin(Vec3 p, Vec3 centre, float reach) {
    Vec3 d = p - centre;
    const float len = d.length();
    return len > reach ? centre + d * (reach / len) : p;
}

}  // namespace

Mat4 shadowViewProjection(const Camera& camera, float aspect, Vec3 lightDirection, const ShadowFrustumOptions& o) {
    const Vec3 light = lightDirection.normalized();
    const Vec3 centre = heldWithin(groundPoint(camera, aspect, 0, 0), camera.transform().position(), 1000.f);
    const Vec3 up = std::fabs(light.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    const Mat4 view = Mat4::lookAlong(centre - light * o.lightDistance, light, up);

    constexpr float inf = std::numeric_limits<float>::max();
    Vec3 lo{inf, inf, inf}, hi{-inf, -inf, -inf};
    for (float nx : {-1.f, 1.f})
        for (float ny : {-1.f, 1.f}) {
            const Vec3 ground = heldWithin(groundPoint(camera, aspect, nx, ny), centre, o.maxReach);
            for (float lift : {0.f, o.casterHeight}) {
                const Vec3 p = view.transformPoint(ground + Vec3{0, lift, 0});
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            }
        }
    // View space looks down -Z: depths in front are -z. Casters above the box (tall walls near
    // the light) still land in it, from the light's own place onwards.
    const float nearDepth = -hi.z - o.casterHeight;
    const float farDepth = -lo.z + 1;
    return Mat4::orthographic(lo.x, hi.x, lo.y, hi.y, nearDepth, farDepth) * view;
}

}  // namespace engine
