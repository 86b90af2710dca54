#pragma once

#include "engine/math/Math.h"

namespace engine {

/// An axis-aligned box in some space (a mesh's own, or the world's).
struct Bounds {
    Vec3 Min{0};
    Vec3 Max{0};

    Vec3 Center() const { return (Min + Max) * 0.5f; }
    /// The box around this one after `transform`: what a mesh's bounds become in the world.
    Bounds Transformed(const Mat4& transform) const;
};

/// The six planes of a camera's view volume, taken from its view-projection matrix, for culling.
/// Planes face inward: (normal, distance) with normal·p + distance >= 0 inside.
struct Frustum {
    enum Plane { Left, Right, Bottom, Top, Near, Far };
    Vec4 Planes[6];

    static Frustum FromMatrix(const Mat4& viewProjection);
    /// False only when the box lies wholly outside one plane (a box near a corner may pass).
    bool Intersects(const Bounds& box) const;
    /// The same test for a box in its own space placed by `transform`: tighter than testing the box around
    /// it in the world when the transform turns it (a tile turned 45 degrees).
    bool Intersects(const Bounds& box, const Mat4& transform) const;
    bool Contains(const Vec3& point) const;
};

}  // namespace engine
