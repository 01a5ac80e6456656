/*
 * Keeps a box as its center and half size and works out the corners whenever a test or a growing
 * call needs them.
 */
#pragma once
// An axis-aligned box in world space, as colliders report their extent.
// A plain value; no failure cases (a negative size is kept as given).

#include "platform/engine/Vector3.h"

#include <algorithm>

namespace Engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size

    constexpr Bounds() = default;
    // Takes the full size, so a size of 4 is stored as an extent of 2.
    constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

    static constexpr Bounds FromMinMax(Vector3 lo, Vector3 hi)
    {
        Bounds b;
        b.center = (lo + hi) * 0.5f;
        b.extents = (hi - lo) * 0.5f;
        return b;
    }

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }

    // The faces belong to the box, so a point exactly on one is inside.
    constexpr bool Contains(Vector3 p) const
    {
        const Vector3 lo = min();
        const Vector3 hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Boxes overlap only if their ranges meet on all three axes; sharing just a face, edge or
    // corner is enough.
    constexpr bool Intersects(const Bounds& o) const
    {
        const Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    Vector3 ClosestPoint(Vector3 p) const
    {
        const Vector3 lo = min();
        const Vector3 hi = max();
        return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
    }
    // The present box is always kept, so growing a default one also includes its own center.
    void Encapsulate(Vector3 p)
    {
        const Vector3 lo = min();
        const Vector3 hi = max();
        *this = FromMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                           {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
    }
    void Encapsulate(const Bounds& o)
    {
        // Two opposite corners are enough, because both boxes are axis-aligned.
        Encapsulate(o.min());
        Encapsulate(o.max());
    }
    // The amount is added to the whole size: 2 moves each face out by 1.
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace Engine
