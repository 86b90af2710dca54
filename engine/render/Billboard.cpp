/*
 * Reads the camera's axes out of a view matrix and uses them to append rotated, textured quads to
 * a shared mesh.
 */
#include "engine/render/Billboard.h"

#include <cmath>

namespace engine {

void BillboardBuilder::CameraAxes(const Mat4& view, Vec3& right, Vec3& up) {
    // The view matrix's rotation rows are the camera's axes in the world.
    right = Vec3(view[0][0], view[1][0], view[2][0]);
    // glm indexes by column first, so [i][1] walks along row 1.
    up = Vec3(view[0][1], view[1][1], view[2][1]);
}

void BillboardBuilder::Append(MeshData& mesh, const Billboard& q, const Vec3& right, const Vec3& up) {
    float radians = glm::radians(q.RotationDegrees);
    float c = std::cos(radians), s = std::sin(radians);
    // At 90 degrees r points along up and u along minus right.
    Vec3 r = (right * c + up * s) * (q.Size.x * 0.5f);
    Vec3 u = (up * c - right * s) * (q.Size.y * 0.5f);
    // Taken before the corners go in: with 4 vertices present, the indices become 4, 5, 6, 4, 6,
    // 7.
    uint32_t base = static_cast<uint32_t>(mesh.Positions.size());
    mesh.Positions.insert(mesh.Positions.end(),
                          {q.Center - r + u, q.Center + r + u, q.Center + r - u, q.Center - r - u});
    Vec3 normal = SafeNormalize(glm::cross(up, right));
    mesh.Normals.insert(mesh.Normals.end(), 4, normal);
    mesh.Colors.insert(mesh.Colors.end(), 4, q.Color);
    mesh.Uvs.insert(mesh.Uvs.end(), {{q.Uv.x, q.Uv.y}, {q.Uv.z, q.Uv.y}, {q.Uv.z, q.Uv.w}, {q.Uv.x, q.Uv.w}});
    mesh.Indices.insert(mesh.Indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace engine
