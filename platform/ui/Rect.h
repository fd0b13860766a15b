#pragma once

#include <algorithm>

#include "platform/core/Vec2.h"

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
    Vec2 min;
    Vec2 size;

    constexpr Rect() = default;
    constexpr Rect(Vec2 min_, Vec2 size_) : min(min_), size(size_) {}
    // From two opposite corners in any order.
    static Rect FromCorners(Vec2 a, Vec2 b) {
        const Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
        const Vec2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
        return {lo, hi - lo};
    }

    constexpr Vec2 Max() const { return min + size; }
    constexpr Vec2 Center() const { return min + size * 0.5f; }
    // Edges included.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    bool operator==(const Rect& o) const { return min == o.min && size == o.size; }
};

} // namespace engine
