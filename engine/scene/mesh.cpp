#include "engine/scene/mesh.h"

#include <cmath>
#include <map>
#include <vector>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// A point of a profile turned about the vertical axis: radius, height and the normal's
// outward and upward parts.
struct ProfilePoint {
    float r, y, nr, ny;
};

// Turns a profile (bottom to top) about the Y axis. Its faces are wound counter-clockwise seen
// from the side the profile goes outward and up; a cap is laid from its rim inwards on top and
// from its centre outwards below, so that it faces out like the rest (the renderer culls by it).
void lathe(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
    const auto base = static_cast<uint32_t>(m.positions.size());
    const int rings = static_cast<int>(profile.size());
    for (int i = 0; i < rings; ++i) {
        const ProfilePoint& p = profile[i];
        for (int j = 0; j <= segments; ++j) {
            float a = 2 * mathf::kPi * static_cast<float>(j) / static_cast<float>(segments);
            float c = std::cos(a), s = std::sin(a);
            m.positions.push_back({p.r * c, p.y, p.r * s});
            m.normals.push_back(Vec3{p.nr * c, p.ny, p.nr * s}.normalized());
            m.uvs.push_back({static_cast<float>(j) / static_cast<float>(segments),
                             static_cast<float>(i) / static_cast<float>(rings - 1)});
        }
    }
    const auto stride = static_cast<uint32_t>(segments + 1);
    for (uint32_t i = 0; i + 1 < static_cast<uint32_t>(rings); ++i)
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            uint32_t a = base + i * stride + j, b = a + 1, c = a + stride, d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
}

void quad(Mesh& m, Vec3 centre, Vec3 u, Vec3 v, Vec3 normal) {
    const auto base = static_cast<uint32_t>(m.positions.size());
    const Vec3 corners[] = {centre - u - v, centre + u - v, centre + u + v, centre - u + v};
    const Vec2 uv[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        m.positions.push_back(corners[i]);
        m.normals.push_back(normal);
        m.uvs.push_back(uv[i]);
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

Mesh makeBox() {
    Mesh m;
    const Vec3 axes[] = {Vec3::right(), Vec3::up(), Vec3::forward()};
    for (int a = 0; a < 3; ++a)
        for (float sign : {1.f, -1.f}) {
            Vec3 n = axes[a] * sign;
            Vec3 u = axes[(a + 1) % 3] * 0.5f, v = axes[(a + 2) % 3] * 0.5f;
            quad(m, n * 0.5f, u * sign, v, n);
        }
    return m;
}

Mesh makePlane() {
    Mesh m;
    quad(m, {}, {0, 0, 0.5f}, {0.5f, 0, 0}, Vec3::up());
    return m;
}

Mesh makeCylinder() {
    Mesh m;
    lathe(m, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, 20);
    lathe(m, {{0.5f, 1, 0, 1}, {0, 1, 0, 1}}, 20);
    lathe(m, {{0, -1, 0, -1}, {0.5f, -1, 0, -1}}, 20);
    return m;
}

// A spike: base of diameter 1 at y = -0.5, point at y = 0.5, in eight facets.
Mesh makeCone() {
    Mesh m;
    lathe(m, {{0.5f, -0.5f, 1, 0.5f}, {0, 0.5f, 1, 0.5f}}, 8);
    lathe(m, {{0, -0.5f, 0, -1}, {0.5f, -0.5f, 0, -1}}, 8);
    return m;
}

// A sphere of diameter 1; with `stretch`, its halves are pulled apart by that much (a capsule).
Mesh makeRound(float stretch) {
    Mesh m;
    constexpr int kRings = 12;  // even, so that the equator is a ring
    std::vector<ProfilePoint> profile;
    for (int k = 0; k <= kRings; ++k) {
        float lat = -mathf::kPi / 2 + mathf::kPi * static_cast<float>(k) / kRings;
        ProfilePoint p{0.5f * std::cos(lat), 0.5f * std::sin(lat), std::cos(lat), std::sin(lat)};
        if (k < kRings / 2) p.y -= stretch / 2;
        if (k > kRings / 2) p.y += stretch / 2;
        if (k == kRings / 2 && stretch > 0) {
            profile.push_back({p.r, p.y - stretch / 2, p.nr, p.ny});
            p.y += stretch / 2;
        }
        profile.push_back(p);
    }
    lathe(m, profile, 20);
    return m;
}

}  // namespace

void Mesh::computeBounds() { boundsOf(positions, boundsMin, boundsMax); }

void Mesh::boundsOf(const std::vector<Vec3>& positions, Vec3& min, Vec3& max) {
    if (positions.empty()) {
        min = max = {};
        return;
    }
    min = max = positions.front();
    for (Vec3 p : positions)
        for (int a = 0; a < 3; ++a) {
            min[a] = std::min(min[a], p[a]);
            max[a] = std::max(max[a], p[a]);
        }
}

std::shared_ptr<const Mesh> Mesh::builtin(std::string_view name) {
    static const std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> shapes = [] {
        std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> out;
        auto add = [&](const char* n, Mesh m) {
            m.name = n;
            m.computeBounds();
            out[n] = std::make_shared<const Mesh>(std::move(m));
        };
        add("box", makeBox());
        add("plane", makePlane());
        add("cylinder", makeCylinder());
        add("sphere", makeRound(0));
        add("capsule", makeRound(1));
        add("cone", makeCone());
        return out;
    }();
    auto it = shapes.find(name);
    return it == shapes.end() ? nullptr : it->second;
}

MeshRef FieldCodec<MeshRef>::bind(const Json& j, BindContext& ctx) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) ctx.fail(std::string("expected a mesh name, got ") + jsonTypeName(j));
    auto mesh = Mesh::builtin(j.get_ref<const std::string&>());
    if (!mesh) ctx.fail("unknown mesh \"" + j.get<std::string>() + "\" (box, plane, cylinder, sphere, capsule, cone)");
    return mesh;
}

}  // namespace engine
