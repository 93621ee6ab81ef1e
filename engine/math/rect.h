/*
 * Holds a 2D rectangle and tests points and other rectangles against it, assuming width and height
 * are not negative.
 */
#pragma once
#include "engine/math/vec.h"

namespace engine {

// An axis-aligned rectangle: x, y of its lower-left corner, then width and height.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vec2 size() const { return {width, height}; }
    // Lower edges count and upper ones do not, so a point on the border of two adjoining
    // rectangles is in just one.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    // Rectangles that only share an edge do not overlap.
    constexpr bool overlaps(const Rect& o) const {
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    static constexpr Rect minMax(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
