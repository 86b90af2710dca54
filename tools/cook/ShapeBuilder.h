#pragma once

#include <vector>

#include "engine/assets/MeshData.h"
#include "engine/math/Math.h"

namespace cook {

/// Where a shape sits in its model and what it is bound to.
struct ShapePlacement {
    engine::Vec3 Position{0};
    engine::Vec3 Rotation{0};  ///< Euler degrees, z then x then y.
    engine::Vec3 Scale{1};
    engine::Color Color;
    int Bone = -1;          ///< Index into the model's skeleton, or -1 for a model without one.
    bool Mirrored = false;  ///< Also adds a copy mirrored across x...
    int MirrorBone = -1;    ///< ...bound to this bone.
};

/// Builds flat-shaded meshes from primitive shapes: every triangle has its own three vertices and the
/// normal of its face. A front face is wound so that cross(b - a, c - a) points out of the shape.
///
/// Shapes are made around their own origin, then scaled, rotated and moved by their placement. Lives while
/// one mesh is assembled.
class ShapeBuilder {
public:
    /// A box of `size`, centred.
    void Box(const engine::Vec3& size, const ShapePlacement& at);
    /// A low-poly sphere: `segments` around, `rings` from pole to pole.
    void Sphere(float radius, int segments, int rings, const ShapePlacement& at);
    /// A cylinder of `height` along y, centred; a top radius other than the bottom's tapers it (0: a cone).
    void Cylinder(float radius, float topRadius, float height, int segments, const ShapePlacement& at);
    /// A profile of (radius, height) points revolved about y; ends off the axis are left open.
    void Lathe(const std::vector<engine::Vec2>& profile, int segments, const ShapePlacement& at);
    /// A simple polygon in the xy plane extruded along z over `depth`, centred; the far face is scaled by
    /// `taper` about the outline's centre. False when the outline cannot be triangulated.
    bool Extrusion(const std::vector<engine::Vec2>& outline, float depth, float taper,
                   const ShapePlacement& at);

    /// Adds a mesh built by another builder (a group of shapes), moved by `at` as a whole; its faces keep
    /// their own colours.
    void Append(const engine::MeshData& part, const ShapePlacement& at);

    /// The mesh so far, with bounds.
    engine::MeshData Take();

private:
    struct Triangle {
        engine::Vec3 A, B, C;
    };
    /// Adds a triangle in shape space, turned so that its normal agrees with `outward`.
    void Add(std::vector<Triangle>& into, engine::Vec3 a, engine::Vec3 b, engine::Vec3 c,
             const engine::Vec3& outward);
    void Emit(const std::vector<Triangle>& triangles, const ShapePlacement& at);
    void EmitOne(const std::vector<Triangle>& triangles, const engine::Mat4& transform, bool mirror, int bone,
                 const engine::Color& color);

    engine::MeshData _mesh;
};

/// The same triangles with their corners shared: a corner becomes one vertex for every triangle that meets
/// there with the same colour, bone and uv, and each triangle's face normal rides on its last corner (the
/// one a `flat` shader output is read from), which the triangle's corners are turned to reach without
/// changing their winding. A flat-shaded mesh has three vertices a triangle; this leaves about one, so a
/// renderer that shades vertices on one thread does a third of the work. Only shaders that read the
/// normal, and anything worked out from it, as `flat` draw such a mesh the same. Index order, and so the
/// submeshes, stay as they were.
engine::MeshData ShareCorners(const engine::MeshData& flat);

/// Triangulates a simple polygon (either winding) by clipping ears; gives index triples, counter-clockwise.
/// Empty when the polygon is degenerate or self-intersecting enough to leave no ear.
std::vector<int> Triangulate(const std::vector<engine::Vec2>& polygon);

}  // namespace cook
