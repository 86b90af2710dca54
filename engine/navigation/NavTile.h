#pragma once

// The module's own view of a baked tile, shared by the bake and the run-time mesh; not for other modules.

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/navigation/NavBake.h"

namespace engine::nav {

/// An obstacle in a tile's own frame. A box is a convex quad in x/z (corners in order) between two heights;
/// a cylinder is a bottom centre, a radius and a height.
struct ObstacleShape {
    bool Cylinder = false;
    Vec3 Corners[4];
    Vec3 Bottom{0};
    float Radius = 0;
    float MinY = 0;
    float MaxY = 0;
    /// Bounds in x/z, for finding the tiles it touches.
    Vec2 Min() const;
    Vec2 Max() const;
    /// The same shape moved by `offset`.
    ObstacleShape Moved(const Vec3& offset) const;
};

/// What a baked tile carries: its settings, the walkable triangles it came from (in the tile's frame) and
/// the Detour tile data built from them at tile position (0, 0).
struct TileSource {
    BakeSettings Settings;
    std::vector<float> Vertices;  ///< x, y, z per vertex.
    std::vector<int> Triangles;   ///< Three vertex indices per walkable triangle.
    std::vector<uint8_t> Detour;
};

/// Cells of extra ground baked round a tile so that the agent's clearance is not eaten off its edges.
int BorderCells(const BakeSettings& settings);

/// Builds Detour tile data at tile (0, 0) from the source's triangles with the obstacles cut out; empty when
/// nothing walkable is left. Throws NavBakeError on bad settings.
std::vector<uint8_t> BuildDetour(const TileSource& source, const std::vector<ObstacleShape>& obstacles);

std::vector<uint8_t> Pack(const TileSource& source);
/// Throws NavBakeError when the bytes are not a baked tile of this format.
TileSource Unpack(const std::vector<uint8_t>& bytes);

/// Moves Detour tile data to tile (x, y), shifting its geometry by `offset`.
void MoveDetour(std::vector<uint8_t>& detour, int x, int y, const Vec3& offset);

}  // namespace engine::nav
