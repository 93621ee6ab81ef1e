#pragma once
// The vertices the UI is drawn with: screen pixels (origin bottom left), texture coordinates of
// the atlas, and an 8-bit RGBA colour. Three vertices make a triangle.
#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vec.h"

namespace engine {

struct UiVertex {
    Vec2 position;
    Vec2 uv;
    uint32_t rgba = 0xffffffff;  // r in the lowest byte, as GL reads GL_UNSIGNED_BYTE x4
};

uint32_t packColor(Color c);

// A quad over `screen` showing `uv` (u, v of the lower-left corner, then width and height).
void appendQuad(std::vector<UiVertex>& out, Rect screen, Rect uv, uint32_t rgba);

// The area the triangles cover, for checks.
float triangleArea(const std::vector<UiVertex>& v, size_t first = 0);

}  // namespace engine
