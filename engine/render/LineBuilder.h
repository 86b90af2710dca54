#pragma once

#include <span>

#include "engine/assets/MeshData.h"

namespace engine {

/// How a polyline becomes a ribbon.
struct LineStyle {
    float StartWidth = 0.2f;
    float EndWidth = 0.2f;
    Color StartColor;
    Color EndColor;
    /// Tile: u counts world units divided by TileLength, so a texture repeats along the line. Stretch: u
    /// runs 0..1 over the whole line.
    enum class UvMode { Stretch, Tile } Uv = UvMode::Stretch;
    float TileLength = 1;
    /// Zero faces the ribbon to the camera; otherwise the ribbon lies flat across this axis (Up for marks
    /// on the ground).
    Vec3 FaceAxis{0};
};

/// Turns polylines into triangle ribbons for line and trail renderers. Widths and colours run from start
/// to end along the length; corners are mitred (limited so sharp turns do not spike). Texture
/// coordinates scroll in the material (`_MainTex_ST` offset, or the Line shader's `_ScrollSpeed`).
class LineBuilder {
public:
    /// Replaces `out` with the ribbon of `points` as seen from `cameraPosition`. Fewer than two distinct
    /// points give an empty mesh.
    static void Build(std::span<const Vec3> points, const LineStyle& style, const Vec3& cameraPosition,
                      MeshData& out);
};

}  // namespace engine
