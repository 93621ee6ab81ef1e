/*
 * Turns the camera's transform and lens fields into matrices, pixel rays and screen positions, and
 * picks the main camera. Rays and screen points share one convention: a normalised point from -1
 * to 1 on both axes, scaled by half the view's height and by the aspect. Enabling puts the camera
 * in the world's RenderSystem list, which main() searches.
 */
#include "engine/scene/camera.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/scene/render_system.h"

namespace engine {

// RenderSystem appends each camera as it is added, so the untagged fallback is the earliest added;
// one that is removed and added again goes to the end.
Camera* Camera::main() {
    if (!World::exists()) return nullptr;
    RenderSystem* rs = World::current().findSystem<RenderSystem>();
    if (!rs) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : rs->cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const {
    const Input& in = world().input();
    return in.screenHeight() > 0 ? static_cast<float>(in.screenWidth()) / static_cast<float>(in.screenHeight()) : 1;
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    const Input& in = world().input();
    // Pixels become -1 to 1: on a screen 800 wide, x = 600 gives 2 * 600 / 800 - 1 = 0.5.
    float nx = 2 * screen.x / static_cast<float>(in.screenWidth()) - 1;
    float ny = 2 * screen.y / static_cast<float>(in.screenHeight()) - 1;
    const Transform& t = transform();
    if (orthographic) {
        Vec3 origin = t.position() + t.right() * (nx * orthographicSize * aspect()) + t.up() * (ny * orthographicSize);
        return {origin + t.forward() * nearClip, t.forward()};
    }
    float h = std::tan(fieldOfView * 0.5f * mathf::kDeg2Rad);
    Vec3 dir = (t.forward() + t.right() * (nx * h * aspect()) + t.up() * (ny * h)).normalized();
    return {t.position(), dir};
}

Vec3 Camera::worldToScreenPoint(Vec3 p) const {
    const Input& in = world().input();
    const Transform& t = transform();
    Vec3 d = p - t.position();
    Vec3 c{Vec3::dot(d, t.right()), Vec3::dot(d, t.up()), Vec3::dot(d, t.forward())};
    float nx, ny;
    if (orthographic) {
        nx = c.x / (orthographicSize * aspect());
        ny = c.y / orthographicSize;
    } else {
        float h = std::tan(fieldOfView * 0.5f * mathf::kDeg2Rad);
        // Keeps the division finite for a point in the camera's own plane. Behind the camera z
        // stays negative and mirrors x and y, so callers must check the sign of the returned z.
        float z = std::fabs(c.z) > 1e-6f ? c.z : 1e-6f;
        nx = c.x / (z * h * aspect());
        ny = c.y / (z * h);
    }
    return {(nx + 1) * 0.5f * static_cast<float>(in.screenWidth()), (ny + 1) * 0.5f * static_cast<float>(in.screenHeight()),
            c.z};
}

Mat4 Camera::view() const {
    const Transform& t = transform();
    return Mat4::view(t.position(), t.right(), t.up(), t.forward());
}

Mat4 Camera::projection(float aspectRatio) const {
    Mat4 m;
    const float n = nearClip, f = farClip;
    if (orthographic) {
        m.at(0, 0) = 1 / (orthographicSize * aspectRatio);
        m.at(1, 1) = 1 / orthographicSize;
        m.at(2, 2) = -2 / (f - n);
        m.at(2, 3) = -(f + n) / (f - n);
        return m;
    }
    float k = 1 / std::tan(fieldOfView * 0.5f * mathf::kDeg2Rad);
    m.at(0, 0) = k / aspectRatio;
    m.at(1, 1) = k;
    m.at(2, 2) = (f + n) / (n - f);
    m.at(2, 3) = 2 * f * n / (n - f);
    // Puts -z into w, so the divide shrinks distant things; a point at z = -n then lands at depth
    // -1 and one at z = -f at 1.
    m.at(3, 2) = -1;
    m.at(3, 3) = 0;
    return m;
}

void Camera::onEnable() { world().system<RenderSystem>().add(this); }
void Camera::onDisable() {
    if (auto* rs = world().findSystem<RenderSystem>()) rs->remove(this);
}

}  // namespace engine
