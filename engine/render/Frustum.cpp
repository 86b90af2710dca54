#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {

Bounds Bounds::Transformed(const Mat4& m) const {
    // Arvo's method: each output axis is the sum of the extremes of the matrix row times the box.
    Vec3 center = Vec3(m * Vec4(Center(), 1));
    Vec3 half = (Max - Min) * 0.5f;
    Mat3 r(m);
    Vec3 extent{0};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            extent[i] += std::fabs(r[j][i]) * half[j];
    return {center - extent, center + extent};
}

Frustum Frustum::FromMatrix(const Mat4& vp) {
    // Rows of the matrix (GLM is column-major: vp[column][row]).
    auto row = [&](int r) { return Vec4(vp[0][r], vp[1][r], vp[2][r], vp[3][r]); };
    Frustum f;
    f.Planes[Left] = row(3) + row(0);
    f.Planes[Right] = row(3) - row(0);
    f.Planes[Bottom] = row(3) + row(1);
    f.Planes[Top] = row(3) - row(1);
    f.Planes[Near] = row(3) + row(2);
    f.Planes[Far] = row(3) - row(2);
    for (Vec4& p : f.Planes) {
        float length = glm::length(Vec3(p));
        if (length > 0) p /= length;
    }
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Vec4& p : Planes) {
        // The corner farthest along the plane's normal.
        Vec3 corner{p.x >= 0 ? box.Max.x : box.Min.x, p.y >= 0 ? box.Max.y : box.Min.y,
                    p.z >= 0 ? box.Max.z : box.Min.z};
        if (glm::dot(Vec3(p), corner) + p.w < 0) return false;
    }
    return true;
}

bool Frustum::Intersects(const Bounds& box, const Mat4& transform) const {
    Frustum local;
    // A plane p in the world is p times the transform in the box's space: p . (M x) = (M^T p) . x.
    const Mat4 toLocal = glm::transpose(transform);
    for (int i = 0; i < 6; ++i)
        local.Planes[i] = toLocal * Planes[i];
    return local.Intersects(box);
}

bool Frustum::Contains(const Vec3& point) const {
    for (const Vec4& p : Planes)
        if (glm::dot(Vec3(p), point) + p.w < 0) return false;
    return true;
}

}  // namespace engine
