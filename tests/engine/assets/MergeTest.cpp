/*
 * Merges four small meshes and checks that vertices, indices, colours and bone references still
 * belong together afterwards. Each part has three vertices, so part n starts at vertex 3 * n in
 * the result.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/MeshData.h"

using namespace engine;

namespace {

/// A one-triangle mesh bound to `bone`, coloured `color`.
MeshData Triangle(const std::string& bone, Color color) {
    MeshData m;
    m.Positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.Normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    m.Colors = {color, color, color};
    m.Indices = {0, 1, 2};
    m.BoneNames = {bone};
    m.InverseBindPoses = {Mat4(1)};
    // The index counts within this mesh's own BoneNames, so it is 0 whatever the bone is called; a
    // merge has to translate it.
    m.BoneIndices = {glm::u8vec4(0), glm::u8vec4(0), glm::u8vec4(0)};
    m.BoneWeights = {Vec4(1, 0, 0, 0), Vec4(1, 0, 0, 0), Vec4(1, 0, 0, 0)};
    return m;
}

}  // namespace

TEST(MergeMeshes, PartsBecomeSubmeshesAndShareBonesByName) {
    const MeshData body = Triangle("Spine", Color::Hex(0xD9A441));
    const MeshData helmet = Triangle("Head", Color::Hex(0x6FD6FF));
    MeshData plain;  // no colours, no bones
    plain.Positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    plain.Indices = {0, 1, 2};
    const Mat4 up = glm::translate(Mat4(1), Vec3(0, 2, 0));
    // Parts are passed by pointer and must live through the call. The same mesh may appear twice
    // with different transforms.
    const MeshData merged = MergeMeshes({{&body, Mat4(1)}, {&helmet, up}, {&body, up}, {&plain, Mat4(1)}});
    EXPECT_EQ(merged.Positions.size(), 12u);
    ASSERT_EQ(merged.Submeshes.size(), 4u);
    EXPECT_EQ(merged.Submeshes[1].First, 3u);
    // The helmet's first index was 0 and moves up by the body's three vertices.
    EXPECT_EQ(merged.Indices[3], 3u) << "indices move with their part";
    EXPECT_EQ(merged.BoneNames, (std::vector<std::string>{"Spine", "Head"}));
    EXPECT_EQ(merged.BoneIndices[3].x, 1) << "the helmet keeps its own bone";
    EXPECT_EQ(merged.BoneIndices[6].x, 0) << "a second body piece joins the first one's bone";
    // Vertex 4 is the helmet's second: (1, 0, 0) raised by 2.
    EXPECT_EQ(merged.Positions[4], Vec3(1, 2, 0));
    EXPECT_EQ(merged.Colors.size(), merged.Positions.size()) << "every array stays as long as the positions";
    // Vertex 9 is the first of the plain part, which brought no colours and gets the default one.
    EXPECT_EQ(merged.Colors[9], Color());
    // The y of 3 comes from the raised triangles (1 + 2), the z of 1 from the plain part.
    EXPECT_EQ(merged.BoundsMax, Vec3(1, 3, 1));
}
