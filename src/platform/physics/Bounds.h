#pragma once
#include <algorithm>

#include "platform/core/Math.h"

// An axis-aligned box in world units, as a collider reports its extent.
struct Bounds {
    Vector2 center;
    Vector2 size;
    Vector2 extents;  // half the size
    Vector2 min;
    Vector2 max;

    static Bounds FromMinMax(Vector2 lo, Vector2 hi) {
        Bounds b;
        b.min = lo;
        b.max = hi;
        b.size = hi - lo;
        b.extents = b.size * 0.5f;
        b.center = (lo + hi) * 0.5f;
        return b;
    }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    // Grows the box to take in `p`.
    void Encapsulate(Vector2 p) {
        *this = FromMinMax({std::min(min.x, p.x), std::min(min.y, p.y)},
                           {std::max(max.x, p.x), std::max(max.y, p.y)});
    }
};
