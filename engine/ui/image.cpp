#include "engine/ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// A point of the unit square (0..1 on both axes) on the image's rectangle and in its sprite.
UiVertex at(Vec2 p, Rect screen, Rect uv, uint32_t rgba) {
    return {{screen.x + p.x * screen.width, screen.y + p.y * screen.height},
            {uv.x + p.x * uv.width, uv.y + p.y * uv.height},
            rgba};
}

// Where a ray from the centre of the unit square at `degrees` leaves it.
Vec2 squareEdge(float degrees) {
    float r = degrees * mathf::kDeg2Rad;
    Vec2 d{std::cos(r), std::sin(r)};
    float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
    return {0.5f + d.x * t, 0.5f + d.y * t};
}

// Sectors are measured in the unit square, so that a quarter covers a quarter of any rectangle.
void radial(float fill, int origin, bool clockwise, Rect screen, Rect uv, uint32_t rgba, std::vector<UiVertex>& out) {
    static constexpr float kOriginAngle[] = {-90, 0, 90, 180};  // bottom, right, top, left
    const float start = kOriginAngle[std::clamp(origin, 0, 3)];
    const float sweep = fill * 360.f;
    const float dir = clockwise ? -1.f : 1.f;

    // The corners the sweep passes, by their distance from the start along it.
    std::array<float, 4> corners{};
    for (int k = 0; k < 4; ++k) {
        float angle = 45.f + 90.f * static_cast<float>(k);
        float along = std::fmod((angle - start) * dir + 720.f, 360.f);
        corners[k] = along;
    }
    std::sort(corners.begin(), corners.end());

    const UiVertex centre = at({0.5f, 0.5f}, screen, uv, rgba);
    Vec2 previous = squareEdge(start);
    auto fanTo = [&](Vec2 next) {
        out.push_back(centre);
        out.push_back(at(previous, screen, uv, rgba));
        out.push_back(at(next, screen, uv, rgba));
        previous = next;
    };
    for (float along : corners)
        if (along > 0 && along < sweep) fanTo(squareEdge(start + dir * along));
    fanTo(squareEdge(start + dir * sweep));
}

}  // namespace

void Image::buildGeometry(Rect screen, Rect uv, Color tint, std::vector<UiVertex>& out) const {
    const uint32_t rgba = packColor(tint);
    if (type != ImageType::Filled) {
        appendQuad(out, screen, uv, rgba);
        return;
    }
    const float fill = mathf::clamp01(fillAmount);
    if (fill <= 0) return;
    switch (fillMethod) {
        case FillMethod::Horizontal:
        case FillMethod::Vertical: {
            const bool horizontal = fillMethod == FillMethod::Horizontal;
            const bool fromEnd = fillOrigin == 1;
            float lo = fromEnd ? 1 - fill : 0, hi = fromEnd ? 1 : fill;
            Rect s = screen, u = uv;
            if (horizontal) {
                s = Rect::minMax(screen.x + lo * screen.width, screen.y, screen.x + hi * screen.width, screen.yMax());
                u = Rect::minMax(uv.x + lo * uv.width, uv.y, uv.x + hi * uv.width, uv.yMax());
            } else {
                s = Rect::minMax(screen.x, screen.y + lo * screen.height, screen.xMax(), screen.y + hi * screen.height);
                u = Rect::minMax(uv.x, uv.y + lo * uv.height, uv.xMax(), uv.y + hi * uv.height);
            }
            appendQuad(out, s, u, rgba);
            return;
        }
        case FillMethod::Radial360:
            if (fill >= 1) appendQuad(out, screen, uv, rgba);
            else radial(fill, fillOrigin, fillClockwise, screen, uv, rgba, out);
            return;
    }
}

}  // namespace engine
