#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

/// A mesh as the cook writes it and the renderer uploads it: plain arrays, no GL.
///
/// Every per-vertex array is either empty or as long as `Positions`. Flat-shaded meshes simply repeat
/// vertices per face so that each face has its own normal. Skinned meshes carry up to four bone weights per
/// vertex; `BoneNames` say which bone of a skeleton each index means, so meshes bind to a rig by name.
struct MeshData {
    std::vector<Vec3> Positions;
    std::vector<Vec3> Normals;
    std::vector<Color> Colors;
    std::vector<Vec2> Uvs;
    std::vector<glm::u8vec4> BoneIndices;
    std::vector<Vec4> BoneWeights;
    std::vector<uint32_t> Indices;
    /// Index ranges drawn with separate materials; empty means one range over all indices.
    struct Range {
        uint32_t First = 0;
        uint32_t Count = 0;
    };
    std::vector<Range> Submeshes;
    std::vector<std::string> BoneNames;
    /// Bind pose: for each bone, the inverse of its model-space matrix when the mesh was bound.
    std::vector<Mat4> InverseBindPoses;
    Vec3 BoundsMin{0};
    Vec3 BoundsMax{0};

    /// Recomputes BoundsMin and BoundsMax from the positions.
    void ComputeBounds();
    /// Empties every array and the bounds but keeps the arrays' storage, for a mesh rebuilt every frame.
    void Clear();
    size_t TriangleCount() const { return Indices.size() / 3; }
};

/// One part to merge: a mesh and where it sits in the merged mesh's space.
struct MeshPart {
    const MeshData* Mesh = nullptr;
    Mat4 Transform{1};
};

/// Merges parts into one mesh, so that things drawn together (a hero's equipment pieces, static scenery)
/// cost one draw. Each part becomes a submesh in order. Parts bound to bones keep them: bone names are
/// joined by name and indices remapped, so pieces of one rig stay skinned; bind poses follow the part's
/// transform. A part that lacks an array the others have gets neutral values (white, zero uv, bone 0).
MeshData MergeMeshes(const std::vector<MeshPart>& parts);

/// A picture as RGBA8 rows from the top.
struct ImageData {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;
};

}  // namespace engine
