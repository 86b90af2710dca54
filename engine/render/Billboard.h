#pragma once

#include "engine/assets/MeshData.h"

namespace engine {

/// One camera-facing quad: a particle, a world-space icon.
struct Billboard {
    Vec3 Center{0};
    Vec2 Size{1};
    float RotationDegrees = 0;  ///< about the view direction, counter-clockwise as seen
    engine::Color Color;
    Vec4 Uv{0, 0, 1, 1};  ///< u0, v0 (top), u1, v1
};

/// Appends billboard quads to a dynamic mesh, so a whole particle system is one draw. The camera's right
/// and up come from its view matrix (CameraAxes); colour over life is the caller's, per quad.
class BillboardBuilder {
public:
    /// World-space right and up of a view matrix.
    static void CameraAxes(const Mat4& view, Vec3& right, Vec3& up);
    static void Append(MeshData& mesh, const Billboard& quad, const Vec3& right, const Vec3& up);
};

}  // namespace engine
