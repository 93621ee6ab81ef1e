#include "apps/tools/liftshot-icons/icon_bake.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "apps/common/register_types.h"
#include "apps/tools/liftshot-map/canvas.h"
#include "engine/core/content_error.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/math/mat4.h"
#include "engine/scene/mesh_renderer.h"
#include "game/character/gun_mode.h"
#include "game/ui/shop_icons.h"

namespace fs = std::filesystem;
using namespace engine;

namespace liftshot::tools {
namespace {

constexpr int kSupersample = 3;  // drawn larger, then averaged down: smooth edges
constexpr float kMargin = 0.1f;  // of the picture on each side
// A dark model gets a light outline and a light one a dark outline: either reads on any card.
constexpr Rgba kDarkOutline{22, 24, 32, 255}, kLightOutline{236, 238, 244, 255};
// The view: from the model's right, a little in front and above, as a gun lies on a table.
const Vec3 kViewFrom = Vec3{1, 0.7f, -0.45f}.normalized();
const Vec3 kLightFrom = Vec3{0.4f, 1, -0.6f}.normalized();

struct Triangle {
    Vec3 p[3];  // in view space: x right, y up, z depth (larger is nearer)
    Color color;
    float shade;
};

// Whether the object and its parents up to `root` are switched on (the model lies under an
// inactive holder, so that its behaviours do not wake up without a game around them).
bool shown(const GameObject& o, const GameObject& root) {
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        if (!t->gameObject().activeSelf()) return false;
        if (&t->gameObject() == &root) return true;
    }
    return false;
}

// The model's triangles in view space, each with its material's colour and its light.
std::vector<Triangle> viewTriangles(GameObject& root) {
    const Vec3 f = (kViewFrom * -1.f).normalized();
    const Vec3 r = Vec3::cross(Vec3::up(), f).normalized();
    const Vec3 u = Vec3::cross(f, r);
    std::vector<MeshRenderer*> renderers;
    root.getComponentsInChildren<MeshRenderer>(renderers, true);
    std::vector<Triangle> out;
    for (MeshRenderer* mr : renderers) {
        if (!mr->mesh || !mr->enabled() || !shown(mr->gameObject(), root)) continue;
        const Transform& t = mr->transform();
        const Mat4 model = Mat4::trs(t.position(), t.rotation(), t.lossyScale());
        const Color c = mr->sharedMaterial ? mr->sharedMaterial->color : Color::white();
        const Mesh& m = *mr->mesh;
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            Triangle tri;
            Vec3 world[3];
            for (int k = 0; k < 3; ++k) {
                world[k] = model.transformPoint(m.positions[m.indices[i + k]]);
                tri.p[k] = {Vec3::dot(world[k], r), Vec3::dot(world[k], u), -Vec3::dot(world[k], f)};
            }
            // The face's normal from its corners: right for any scale.
            Vec3 n = Vec3::cross(world[1] - world[0], world[2] - world[0]).normalized();
            if (Vec3::dot(n, kViewFrom) < 0) n = n * -1.f;  // the side we see
            tri.color = c;
            tri.shade = 0.5f + 0.6f * std::max(0.f, Vec3::dot(n, kLightFrom));
            out.push_back(tri);
        }
    }
    return out;
}

float edge(Vec3 a, Vec3 b, float x, float y) { return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x); }

// Draws the triangles, fitted to a square of `size` pixels, into a transparent canvas.
Canvas draw(const std::vector<Triangle>& tris, int size) {
    const int big = size * kSupersample;
    constexpr float inf = std::numeric_limits<float>::max();
    float x0 = inf, y0 = inf, x1 = -inf, y1 = -inf;
    for (const Triangle& t : tris)
        for (const Vec3& p : t.p) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    const float span = std::max({x1 - x0, y1 - y0, 1e-4f});
    const float scale = static_cast<float>(big) * (1 - 2 * kMargin) / span;
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    auto toPixel = [&](Vec3 p) {
        return Vec3{(p.x - cx) * scale + static_cast<float>(big) / 2, static_cast<float>(big) / 2 - (p.y - cy) * scale, p.z};
    };

    std::vector<float> depth(static_cast<size_t>(big) * static_cast<size_t>(big), -inf);
    std::vector<Rgba> colour(depth.size(), Rgba{0, 0, 0, 0});
    for (const Triangle& t : tris) {
        const Vec3 a = toPixel(t.p[0]), b = toPixel(t.p[1]), c = toPixel(t.p[2]);
        const float area = edge(a, b, c.x, c.y);
        if (std::fabs(area) < 1e-6f) continue;
        const int minX = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int maxX = std::min(big - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int minY = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int maxY = std::min(big - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        const Rgba shaded{static_cast<uint8_t>(std::clamp(t.color.r * t.shade, 0.f, 1.f) * 255),
                          static_cast<uint8_t>(std::clamp(t.color.g * t.shade, 0.f, 1.f) * 255),
                          static_cast<uint8_t>(std::clamp(t.color.b * t.shade, 0.f, 1.f) * 255), 255};
        for (int y = minY; y <= maxY; ++y)
            for (int x = minX; x <= maxX; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                const float w0 = edge(b, c, px, py) / area, w1 = edge(c, a, px, py) / area, w2 = edge(a, b, px, py) / area;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                const float z = w0 * a.z + w1 * b.z + w2 * c.z;
                const size_t i = static_cast<size_t>(y) * static_cast<size_t>(big) + static_cast<size_t>(x);
                if (z <= depth[i]) continue;
                depth[i] = z;
                colour[i] = shaded;
            }
    }
    // The outline: empty pixels within a few of the model.
    double light = 0;
    size_t covered = 0;
    for (const Rgba& p : colour)
        if (p.a) light += 0.3 * p.r + 0.59 * p.g + 0.11 * p.b, ++covered;
    const Rgba outline = covered && light / static_cast<double>(covered) < 90 ? kLightOutline : kDarkOutline;
    const int reach = kSupersample * 2;
    std::vector<Rgba> outlined = colour;
    for (int y = 0; y < big; ++y)
        for (int x = 0; x < big; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(big) + static_cast<size_t>(x);
            if (colour[i].a) continue;
            bool near = false;
            for (int dy = -reach; dy <= reach && !near; ++dy)
                for (int dx = -reach; dx <= reach && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (dx * dx + dy * dy > reach * reach || nx < 0 || ny < 0 || nx >= big || ny >= big) continue;
                    near = colour[static_cast<size_t>(ny) * static_cast<size_t>(big) + static_cast<size_t>(nx)].a != 0;
                }
            if (near) outlined[i] = outline;
        }
    // Averaged down, with colours weighted by their cover so edges do not darken.
    Canvas canvas(size, size, Rgba{0, 0, 0, 0});
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSupersample; ++sy)
                for (int sx = 0; sx < kSupersample; ++sx) {
                    const Rgba& p = outlined[static_cast<size_t>(y * kSupersample + sy) * static_cast<size_t>(big) +
                                             static_cast<size_t>(x * kSupersample + sx)];
                    const float w = static_cast<float>(p.a) / 255.f;
                    r += p.r * w, g += p.g * w, b += p.b * w, a += w;
                }
            if (a <= 0) continue;
            const float n = static_cast<float>(kSupersample * kSupersample);
            canvas.blend(x, y, Rgba{static_cast<uint8_t>(r / a), static_cast<uint8_t>(g / a), static_cast<uint8_t>(b / a), 255},
                         a / n);
        }
    return canvas;
}

// One template drawn to `<outDir>/<sprite>.png`; a problem is added when it cannot be.
void bakeOne(World& world, const std::string& path, const std::string& sprite, const std::string& outDir, int size,
             IconBake& result) {
    std::shared_ptr<const Template> t;
    try {
        t = world.resources().load<Template>(path);
    } catch (const ContentError& e) {
        result.problems.push_back(path + ": " + e.what());
        return;
    }
    if (!t) {
        result.problems.push_back(path + ": no such template");
        return;
    }
    GameObject* holder = world.createObject("Icon");
    holder->setActive(false);
    GameObject* model = world.instantiate(*t, &holder->transform());
    const std::vector<Triangle> tris = viewTriangles(*model);
    world.destroy(holder);
    world.frame(0);
    if (tris.empty()) {
        result.problems.push_back(path + ": the model has no mesh to draw");
        return;
    }
    const fs::path file = fs::path(outDir) / (sprite + ".png");
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::string why;
    if (!draw(tris, size).writePng(file.string(), &why)) {
        result.problems.push_back(file.string() + ": " + why);
        return;
    }
    result.written.push_back(sprite);
}

}  // namespace

IconBake bakeIcons(const std::string& contentDir, const std::string& outDir, int size) {
    apps::registerAllTypes();
    IconBake result;
    World world(contentDir);
    for (int index = 0; std::optional<GunMode> mode = PlayerGunMode(index); ++index)
        bakeOne(world, "Weapon/" + enumName(*mode), GunIconSprite(*mode), outDir, size, result);
    for (int hat = 0; !world.resources().findFile("Hats/hat_" + std::to_string(hat), {".json"}).empty(); ++hat)
        bakeOne(world, "Hats/hat_" + std::to_string(hat), HatIconSprite(hat), outDir, size, result);
    return result;
}

}  // namespace liftshot::tools
