/*
 * Checks the geometry and packing helpers of the cook directly, without files. Shapes go into a
 * ShapeBuilder with a placement, and Take gives a flat-shaded mesh in which each triangle has
 * three corners of its own; the facing checks read corners in that order. ShareCorners then merges
 * corners of such a mesh. Triangulate and PackRects are tested alone, with inputs small enough to
 * work out by hand.
 */
#include <gtest/gtest.h>

#include "tools/cook/PictureCooker.h"
#include "tools/cook/ShapeBuilder.h"

using cook::ShapeBuilder;
using cook::ShapePlacement;
using engine::Vec2;
using engine::Vec3;

namespace {

/// Every face of a convex shape faces away from the shape's centre.
void ExpectOutward(const engine::MeshData& mesh, const Vec3& centre, const char* what) {
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_FALSE(mesh.Indices.empty()) << what;
    ASSERT_EQ(mesh.Normals.size(), mesh.Positions.size()) << what;
    // Positions are read by i and not through Indices, so the mesh must be unshared, with corner i
    // at index i. The output of ShareCorners would not fit.
    for (size_t i = 0; i < mesh.Indices.size(); i += 3) {
        const Vec3 a = mesh.Positions[i], b = mesh.Positions[i + 1], c = mesh.Positions[i + 2];
        // Corners running counter-clockwise as seen from outside give a normal that points
        // outward.
        const Vec3 wound = engine::SafeNormalize(glm::cross(b - a, c - a));
        EXPECT_NEAR(glm::dot(wound, mesh.Normals[i]), 1.0f, 1e-4f) << what << ": winding and normal agree";
        EXPECT_EQ(mesh.Normals[i], mesh.Normals[i + 2]) << what << ": flat shading";
        // The line from the centre to the middle of the face must go the same way as the normal.
        // That holds for convex shapes with the centre strictly inside; on a concave one, a
        // correct face could fail.
        EXPECT_GT(glm::dot(mesh.Normals[i], (a + b + c) / 3.0f - centre), 0.0f) << what << " face " << i / 3;
    }
}

// The shapes are built around their own origin, so the position of the placement serves as the
// centre. The second placement scales unevenly, which tilts slanted faces: normals that were only
// rotated would no longer agree with the winding.
TEST(ShapeBuilderTest, ConvexShapesFaceOutwardWhereverTheyArePlaced) {
    ShapePlacement moved;
    moved.Position = {3, 1, -2};
    moved.Rotation = {30, 45, 10};
    moved.Scale = {1, 2, 0.5f};
    struct Case {
        const char* What;
        std::function<void(ShapeBuilder&, const ShapePlacement&)> Make;
        size_t Triangles;
    };
    // The counts follow from the form. A sphere of 8 by 4 has two end rows of 8 triangles and two
    // middle rows of 16, 48 in all. A six-sided cylinder has 12 on its side and 6 on each cap; a
    // top radius of 0 removes that cap and half the side, leaving 12. The lathe has bands of 5, 10
    // and 5, since its ends lie on the axis.
    const std::vector<Case> cases{
        {"box",
         [](ShapeBuilder& b, const ShapePlacement& p) {
             b.Box({1, 2, 3}, p);
         },
         12},
        {"sphere", [](ShapeBuilder& b, const ShapePlacement& p) { b.Sphere(1, 8, 4, p); }, 8 * 2 + 8 * 2 * 2},
        {"cylinder", [](ShapeBuilder& b, const ShapePlacement& p) { b.Cylinder(1, 1, 2, 6, p); }, 6 * 4},
        {"cone", [](ShapeBuilder& b, const ShapePlacement& p) { b.Cylinder(1, 0, 2, 6, p); }, 6 * 2},
        {"lathe listed top down",
         [](ShapeBuilder& b, const ShapePlacement& p) {
             b.Lathe({{0, 1}, {0.5f, 0.8f}, {1, 0}, {0, -1}}, 5, p);
         },
         5 * 4},
        {"tapered extrusion",
         [](ShapeBuilder& b, const ShapePlacement& p) {
             b.Extrusion({{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}, 1, 0.5f, p);
         },
         12},
    };
    for (const Case& c : cases) {
        for (const ShapePlacement& place : {ShapePlacement{}, moved}) {
            ShapeBuilder builder;
            c.Make(builder, place);
            engine::MeshData mesh = builder.Take();
            EXPECT_EQ(mesh.TriangleCount(), c.Triangles) << c.What;
            ExpectOutward(mesh, place.Position, c.What);
        }
    }
}

TEST(ShapeBuilderTest, MirroredCopyIsReflectedAcrossXAndStillFacesOut) {
    ShapePlacement arm;
    arm.Position = {2, 0, 0};
    arm.Mirrored = true;
    arm.Bone = 1;
    arm.MirrorBone = 2;
    arm.Color = engine::Color::Hex(0x336699);
    ShapeBuilder builder;
    builder.Box({1, 1, 1}, arm);
    engine::MeshData mesh = builder.Take();
    ASSERT_EQ(mesh.TriangleCount(), 24u);
    engine::MeshData right, left;
    for (size_t i = 0; i < mesh.Positions.size(); ++i) {
        // A box has 12 triangles of 3 corners, so the first 36 corners are the original and the
        // rest the mirrored copy.
        engine::MeshData& side = i < 36 ? right : left;
        side.Positions.push_back(mesh.Positions[i]);
        side.Normals.push_back(mesh.Normals[i]);
        // Numbers the corners of each half from 0 again, as ExpectOutward needs.
        side.Indices.push_back(static_cast<uint32_t>(side.Indices.size()));
        EXPECT_EQ(mesh.BoneIndices[i].x, i < 36 ? 1 : 2);
        EXPECT_EQ(mesh.Colors[i], arm.Color);
    }
    ExpectOutward(right, {2, 0, 0}, "original");
    ExpectOutward(left, {-2, 0, 0}, "mirrored copy");
    // The box spans 1.5 to 2.5 in x and its copy -2.5 to -1.5, so the bounds must take in both.
    EXPECT_EQ(mesh.BoundsMin, Vec3(-2.5f, -0.5f, -0.5f));
    EXPECT_EQ(mesh.BoundsMax, Vec3(2.5f, 0.5f, 0.5f));
}

TEST(ShapeBuilderTest, AnAppendedGroupMovesAsOneAndKeepsItsColoursAndFacing) {
    // A two-coloured group (a tree: trunk and crown) placed turned, scaled unevenly and mirrored.
    ShapePlacement trunk, crown;
    trunk.Color = engine::Color::Hex(0x7A5234);
    crown.Position = {0, 2, 0};
    crown.Color = engine::Color::Hex(0x3E8A4F);
    ShapeBuilder inner;
    inner.Box({1, 2, 1}, trunk);
    inner.Sphere(1, 6, 3, crown);
    const engine::MeshData group = inner.Take();
    ShapePlacement place;
    place.Position = {5, 0, 3};
    place.Rotation = {0, 90, 0};
    place.Scale = {2, 1, -1};  // a reflection by scale turns the winding over, as a mirror does
    // The negative scale reflects the first copy once, and mirroring reflects the second copy a
    // second time. One has its winding turned over and the other does not, so a fix for one case
    // alone would fail here.
    place.Mirrored = true;
    ShapeBuilder builder;
    builder.Append(group, place);
    const engine::MeshData mesh = builder.Take();
    ASSERT_EQ(mesh.TriangleCount(), group.TriangleCount() * 2);
    const size_t half = mesh.Positions.size() / 2;
    for (size_t copy = 0; copy < 2; ++copy) {
        // The trunk box comes first in the group, so its 36 corners lead each copy.
        engine::MeshData box;
        for (size_t i = 0; i < 36; ++i) {
            box.Positions.push_back(mesh.Positions[copy * half + i]);
            box.Normals.push_back(mesh.Normals[copy * half + i]);
            box.Indices.push_back(static_cast<uint32_t>(i));
            EXPECT_EQ(mesh.Colors[copy * half + i], trunk.Color);
        }
        // Corner 36 is the first one after the trunk's, so it shows that the crown kept its own
        // colour.
        EXPECT_EQ(mesh.Colors[copy * half + 36], crown.Color);
        ExpectOutward(box, copy == 0 ? Vec3(5, 0, 3) : Vec3(-5, 0, 3), copy == 0 ? "group" : "mirrored group");
    }
}

TEST(ShapeBuilderTest, SharedCornersKeepEveryTriangleAndCarryItsFaceOnTheLastCorner) {
    // Two colours on two bones, the second shape touching the first at its top face, and a mirrored copy
    // on a third bone: corners may only be shared within one colour and one bone.
    ShapePlacement body, head;
    body.Color = engine::Color::Hex(0x8FB8D4);
    body.Bone = 0;
    head.Position = {0, 1.5f, 0};
    head.Color = engine::Color::Hex(0x5F88A8);
    head.Bone = 1;
    head.Mirrored = true;
    head.MirrorBone = 2;
    ShapeBuilder builder;
    builder.Box({1, 2, 1}, body);
    builder.Box({1, 1, 1}, head);
    builder.Sphere(0.5f, 8, 4, body);
    builder.Cylinder(0.3f, 0.2f, 1, 6, head);
    const engine::MeshData flat = builder.Take();
    // The flat mesh has 132 triangles: 60 on the body and 36 on the head, doubled by the mirror.
    // That makes 396 corners, so the shared mesh must have fewer than 198 and at least 66.
    const engine::MeshData shared = cook::ShareCorners(flat);

    ASSERT_EQ(shared.Indices.size(), flat.Indices.size());
    EXPECT_LT(shared.Positions.size(), flat.Positions.size() / 2) << "most corners are shared";
    // Two triangles of one flat face can use the same corner for their common normal, hence half
    // the triangle count.
    EXPECT_GE(shared.Positions.size(), flat.TriangleCount() / 2) << "a face normal needs a corner of its own";
    ASSERT_EQ(shared.Normals.size(), shared.Positions.size());
    ASSERT_EQ(shared.BoneIndices.size(), shared.Positions.size());
    EXPECT_EQ(shared.BoundsMin, flat.BoundsMin);
    EXPECT_EQ(shared.BoundsMax, flat.BoundsMax);
    for (size_t i = 0; i < flat.Indices.size(); i += 3) {
        const uint32_t* was = &flat.Indices[i];
        const uint32_t* now = &shared.Indices[i];
        // The same corners in the same turn: the winding, and so the facing, is kept.
        int turn = -1;
        // Tries the three rotations of the corners. A rotation keeps the winding, but swapping two
        // corners matches none of them and leaves turn at -1.
        for (int t = 0; t < 3; ++t) {
            bool same = true;
            for (int k = 0; k < 3; ++k)
                same = same && shared.Positions[now[k]] == flat.Positions[was[(k + t) % 3]];
            if (same) turn = t;
        }
        ASSERT_GE(turn, 0) << "triangle " << i / 3 << " keeps its corners";
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(shared.Colors[now[k]], flat.Colors[was[0]]) << "triangle " << i / 3;
            EXPECT_EQ(shared.BoneIndices[now[k]], flat.BoneIndices[was[0]]) << "triangle " << i / 3;
        }
        // A shared corner has room for one normal, so the other two corners of a triangle may
        // carry that of a neighbour. Only the last is bound to its own face, which is why the
        // corners may be rotated.
        EXPECT_EQ(shared.Normals[now[2]], flat.Normals[was[0]]) << "triangle " << i / 3 << ": its face on its last corner";
    }
}

TEST(ShapeBuilderTest, RotationIsInDegreesAboutTheEngineAxes) {
    ShapePlacement turned;
    turned.Rotation = {0, 90, 0};
    ShapeBuilder builder;
    builder.Box({2, 1, 1}, turned);
    engine::MeshData mesh = builder.Take();
    EXPECT_NEAR(mesh.BoundsMax.x, 0.5f, 1e-5f);
    EXPECT_NEAR(mesh.BoundsMax.z, 1.0f, 1e-5f);
}

TEST(ShapeBuilderTest, ConcaveOutlinesTriangulateToTheirArea) {
    // An L: area 3 of unit squares, listed clockwise.
    const std::vector<Vec2> outline{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
    const std::vector<int> triangles = cook::Triangulate(outline);
    // Six corners give four triangles, so 12 indices.
    ASSERT_EQ(triangles.size(), 12u);
    float area = 0;
    for (size_t i = 0; i < triangles.size(); i += 3) {
        const Vec2 a = outline[triangles[i]], b = outline[triangles[i + 1]], c = outline[triangles[i + 2]];
        // Twice the signed area, positive when the corners run counter-clockwise. The outline is
        // listed clockwise, so the function has to turn it round.
        const float twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_GT(twice, 0) << "counter-clockwise";
        area += twice / 2;
    }
    EXPECT_FLOAT_EQ(area, 3);
    EXPECT_TRUE(cook::Triangulate({{0, 0}, {1, 1}, {2, 2}}).empty()) << "a line has no area";
}

TEST(PackTest, FillsPowerOfTwoPagesAndOverflowsIntoMore) {
    std::vector<int> pages;
    auto placed = cook::PackRects({{10, 10}, {20, 5}, {3, 30}}, 64, pages);
    ASSERT_EQ(placed.size(), 3u);
    // The strip 30 high rules out a page of 16, and all three fit into 32, so the page is no
    // larger than needed.
    ASSERT_EQ(pages, std::vector<int>{32});
    std::vector<std::pair<int, int>> many(5, {40, 40});
    placed = cook::PackRects(many, 64, pages);
    // Two squares would need 80 pixels side by side. The list still held one page from the first
    // call, so a count of 5 also shows that it is refilled and not added to.
    EXPECT_EQ(pages.size(), 5u) << "one 40 px square fits a 64 px page";
    for (size_t i = 0; i < placed.size(); ++i)
        EXPECT_EQ(placed[i].Page, static_cast<int>(i));
    // At 65 wide the rectangle exceeds the largest page of 64, and the empty result reports that.
    EXPECT_TRUE(cook::PackRects({{65, 1}}, 64, pages).empty());
}

}  // namespace
