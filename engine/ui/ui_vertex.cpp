/*
 * Packs colours, builds quads as plain triangle lists without indices, and measures the area of
 * such lists.
 */
#include "engine/ui/ui_vertex.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

uint32_t packColor(Color c) {
    // Clamping keeps a channel from spilling into its neighbours' bits; 0.5 gives 127.5, rounded
    // to 128.
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(mathf::clamp01(v) * 255.f)); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

void appendQuad(std::vector<UiVertex>& out, Rect s, Rect uv, uint32_t rgba) {
    UiVertex a{{s.xMin(), s.yMin()}, {uv.xMin(), uv.yMin()}, rgba};
    UiVertex b{{s.xMax(), s.yMin()}, {uv.xMax(), uv.yMin()}, rgba};
    UiVertex c{{s.xMax(), s.yMax()}, {uv.xMax(), uv.yMax()}, rgba};
    UiVertex d{{s.xMin(), s.yMax()}, {uv.xMin(), uv.yMax()}, rgba};
    // Two triangles share the diagonal from a to c.
    out.insert(out.end(), {a, b, c, a, c, d});
}

float triangleArea(const std::vector<UiVertex>& v, size_t first) {
    float area = 0;
    // An incomplete last triangle is ignored.
    for (size_t i = first; i + 2 < v.size(); i += 3) {
        Vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        // The absolute value makes winding irrelevant; overlapping triangles count twice.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace engine
