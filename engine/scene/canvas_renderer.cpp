/*
 * Turns the stored vertex list into flat-coloured UI triangles, scaled to pixels about a centre
 * and tinted by the material's and the graphic's colours.
 */
#include "engine/scene/canvas_renderer.h"

#include <cmath>

namespace engine {

void CanvasRenderer::buildGeometry(Vec2 centre, float pixelScale, Rect whiteUv, std::vector<UiVertex>& out) const {
    if (!material_) return;  // nothing to draw with, as a renderer that was cleared
    const Color base = material_->color;
    auto vertex = [&](const UiMeshVertex& v) {
        // The sign of z is dropped, so front and back shade alike: 1 facing the viewer, 0.55
        // edge-on.
        float shade = 0.55f + 0.45f * std::fabs(v.normal.z);
        Color c{base.r * color.r * shade, base.g * color.g * shade, base.b * color.b * shade, base.a * color.a};
        return UiVertex{{centre.x + v.position.x * pixelScale, centre.y + v.position.y * pixelScale},
                        {whiteUv.x, whiteUv.y},
                        packColor(c)};
    };
    // A trailing group of fewer than four is skipped: six vertices give one quad.
    for (size_t i = 0; i + 4 <= vertices_.size(); i += 4) {
        UiVertex a = vertex(vertices_[i]), b = vertex(vertices_[i + 1]), c = vertex(vertices_[i + 2]),
                 d = vertex(vertices_[i + 3]);
        out.insert(out.end(), {a, b, c, a, c, d});
    }
}

}  // namespace engine
