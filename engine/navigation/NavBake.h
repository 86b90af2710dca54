#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace engine {

struct MeshData;

/// How a tile's walkable mesh is turned into a navigation tile. Lengths are in world units.
///
/// The defaults suit roles about 3 units tall on a ground plane, on square map tiles of 100 x 100 whose
/// model has its origin at a corner and spans 0..TileSize in x and z. Every tile of one navigation mesh must
/// be baked with the same TileSize.
struct BakeSettings {
    float TileSize = 100;
    float CellSize = 0.5f;           ///< Horizontal voxel edge; TileSize should be a whole number of cells.
    float CellHeight = 0.2f;         ///< Vertical voxel edge.
    float AgentRadius = 0.5f;        ///< Walkable area keeps this far from walls and drops.
    float AgentHeight = 3;           ///< Clearance an agent needs under a roof.
    float AgentClimb = 0.6f;         ///< Highest step an agent walks up.
    float MaxSlope = 45;             ///< Steepest walkable ground, degrees.
    float MinIslandArea = 4;         ///< Walkable islands smaller than this (square units) are dropped.
    float MergeArea = 20;            ///< Regions smaller than this (square units) merge into a neighbour.
    float MaxEdgeLength = 12;        ///< Longest polygon edge along a wall.
    float MaxEdgeError = 1.3f;       ///< How far an outline may stray from the voxel edge.
    float DetailSampleDistance = 6;  ///< Spacing of height samples inside polygons.
    float DetailMaxError = 1;        ///< How far the detail surface may stray from the ground.
};

/// A walkable mesh that cannot become a navigation tile: bad settings, bad indices, or no walkable area.
/// The message says why, in words a content author can act on.
class NavBakeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Bakes one map tile: `walkable` is the tile model's walkable ground (positions and triangle indices, in the
/// model's own frame, wound either way), and the result is a self-contained tile for `NavMesh::AddTile`. The
/// bytes hold the navigation polygons and the walkable triangles they came from, so that obstacles can be
/// carved into the tile at run time. Where the ground reaches the tile's edge it is taken to go on into the
/// neighbour, so that two tiles placed side by side join. Throws NavBakeError.
std::vector<uint8_t> BakeTile(const MeshData& walkable, const BakeSettings& settings = {});

}  // namespace engine
