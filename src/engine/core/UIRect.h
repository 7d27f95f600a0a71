/*
 * A small value type that stores a corner and a size, and derives edges, centre, hit tests and
 * overlaps from them.
 */
#pragma once
// Axis-aligned rectangle in canvas units or pixels: (x, y) is the minimum corner.
#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct UIRect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr UIRect() = default;
    constexpr UIRect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    // The corners are not reordered: an x1 below x0 gives a negative width.
    static constexpr UIRect MinMax(float x0, float y0, float x1, float y1) {
        return {x0, y0, x1 - x0, y1 - y0};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // All four edges count as inside, so a point on an edge shared by two rectangles is in both.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    constexpr bool operator==(const UIRect&) const = default;
    // The overlap of two rectangles (zero-sized when they do not meet).
    UIRect Intersect(const UIRect& o) const {
        // {0, 0, 10, 10} and {6, 4, 10, 10} give {6, 4, 4, 6}. Each axis is clamped by itself, so
        // rectangles apart only in x give width 0 but may keep a height.
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(XMax(), o.XMax()), y1 = std::min(YMax(), o.YMax());
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
};

}  // namespace engine
