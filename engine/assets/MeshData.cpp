/*
 * Empties and measures meshes and joins several into one. MergeMeshes first finds which optional
 * arrays any part has, then appends each part with its vertices moved into the merged space and
 * its indices and bones renumbered. It finishes with ComputeBounds, which needs the final
 * positions.
 */
#include "engine/assets/MeshData.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>

namespace engine {

void MeshData::Clear() {
    Positions.clear();
    Normals.clear();
    Colors.clear();
    Uvs.clear();
    BoneIndices.clear();
    BoneWeights.clear();
    Indices.clear();
    Submeshes.clear();
    BoneNames.clear();
    InverseBindPoses.clear();
    BoundsMin = BoundsMax = Vec3(0);
}

void MeshData::ComputeBounds() {
    if (Positions.empty()) {
        BoundsMin = BoundsMax = Vec3(0);
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box: x values 5 and
    // 8 give 5 to 8, not 0 to 8.
    BoundsMin = BoundsMax = Positions.front();
    for (const Vec3& p : Positions) {
        BoundsMin = glm::min(BoundsMin, p);
        BoundsMax = glm::max(BoundsMax, p);
    }
}

}  // namespace engine

namespace engine {

MeshData MergeMeshes(const std::vector<MeshPart>& parts) {
    MeshData merged;
    bool normals = false, colors = false, uvs = false, bones = false;
    // These flags must be settled before any vertex is appended, or an array first found in a
    // later part would be shorter than Positions.
    for (const MeshPart& part : parts) {
        if (part.Mesh == nullptr) continue;
        normals |= !part.Mesh->Normals.empty();
        colors |= !part.Mesh->Colors.empty();
        uvs |= !part.Mesh->Uvs.empty();
        bones |= !part.Mesh->BoneNames.empty();
    }
    for (const MeshPart& part : parts) {
        if (part.Mesh == nullptr) continue;
        const MeshData& m = *part.Mesh;
        const uint32_t base = static_cast<uint32_t>(merged.Positions.size());
        // The inverse transpose keeps normals perpendicular to their surface when the transform
        // scales unevenly.
        const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(part.Transform)));
        // Bone indices of this part into the merged list, joined by name.
        std::vector<uint8_t> remap;
        for (size_t b = 0; b < m.BoneNames.size(); ++b) {
            size_t at = 0;
            while (at < merged.BoneNames.size() && merged.BoneNames[at] != m.BoneNames[b])
                ++at;
            // With hip and knee already merged, a part listing knee and foot gets the remap 1, 2
            // and adds only foot.
            if (at == merged.BoneNames.size()) {
                merged.BoneNames.push_back(m.BoneNames[b]);
                const Mat4 bind = b < m.InverseBindPoses.size() ? m.InverseBindPoses[b] : Mat4(1);
                // Merged vertices already include the part's transform, so its inverse cancels
                // that before the original bind matrix applies.
                merged.InverseBindPoses.push_back(bind * glm::inverse(part.Transform));
            }
            remap.push_back(static_cast<uint8_t>(std::min<size_t>(at, 255)));
        }
        for (size_t v = 0; v < m.Positions.size(); ++v) {
            merged.Positions.push_back(Vec3(part.Transform * Vec4(m.Positions[v], 1)));
            if (normals)
                merged.Normals.push_back(v < m.Normals.size() ? SafeNormalize(normalMatrix * m.Normals[v])
                                                              : Up);
            if (colors) merged.Colors.push_back(v < m.Colors.size() ? m.Colors[v] : Color());
            if (uvs) merged.Uvs.push_back(v < m.Uvs.size() ? m.Uvs[v] : Vec2(0));
            if (bones) {
                glm::u8vec4 index(0);
                Vec4 weight(1, 0, 0, 0);
                if (v < m.BoneIndices.size() && !remap.empty()) {
                    for (int k = 0; k < 4; ++k)
                        index[k] = remap[std::min<size_t>(m.BoneIndices[v][k], remap.size() - 1)];
                    weight = v < m.BoneWeights.size() ? m.BoneWeights[v] : Vec4(1, 0, 0, 0);
                }
                merged.BoneIndices.push_back(index);
                merged.BoneWeights.push_back(weight);
            }
        }
        const uint32_t first = static_cast<uint32_t>(merged.Indices.size());
        // If earlier parts supplied 24 vertices, this part's index 5 becomes 29.
        for (uint32_t index : m.Indices)
            merged.Indices.push_back(base + index);
        // The part's own submeshes collapse into one range. Null parts add none, so submesh
        // numbers can run behind part numbers.
        merged.Submeshes.push_back({first, static_cast<uint32_t>(m.Indices.size())});
    }
    merged.ComputeBounds();
    return merged;
}

}  // namespace engine
