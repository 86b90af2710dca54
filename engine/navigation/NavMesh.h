#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Random;

/// Where a path request stands. Planning is done at once today, but callers read the status as they would a
/// path being planned over several frames: corners are only meaningful once planning has finished.
enum class PathStatus {
    Pending,   ///< Planning has not finished.
    Complete,  ///< The corners lead to the goal (or the mesh point nearest it).
    Partial,   ///< The goal cannot be reached; the corners lead as close as the mesh allows.
    NoPath,    ///< Start or goal is off the mesh, or nothing was asked.
};

/// A planned path: the corners of the straight path in world space, start first and goal last.
struct NavPath {
    PathStatus Status = PathStatus::NoPath;
    std::vector<Vec3> Corners;

    bool PlanningFinished() const { return Status != PathStatus::Pending; }
    bool Found() const { return Status == PathStatus::Complete || Status == PathStatus::Partial; }
};

/// What a ray along the mesh surface met. `Hit` is false when it reached its end.
struct NavRayHit {
    bool Started = false;  ///< False when the ray's start is off the mesh (nothing else is set then).
    bool Hit = false;
    Vec3 Position{0};  ///< Where it stopped: the hit, or the end.
    Vec3 Normal{0};    ///< The wall's normal in the ground plane, on a hit.
};

using ObstacleId = uint32_t;

/// The navigation mesh of the map: a square grid of baked tiles, turned about y, with obstacles carved in.
///
/// The mesh works in the grid's own frame: its origin is the grid's origin and its axes are the grid's, so a
/// tile placed at (column, row) sits at (column, row) of Detour's tile grid with its baked geometry only
/// shifted, never rotated, and neighbouring tiles join along their shared edges. Every query turns world
/// points into that frame and its answers back into world space. Obstacles are carved by re-baking the
/// tiles they touch from the walkable triangles each baked tile carries; the re-bake is deferred to the next
/// query (or Flush), so several changes in one frame cost one re-bake per tile.
///
/// A service for the process (Get), though tests and tools may make their own. Main thread only.
class NavMesh {
public:
    static NavMesh& Get();

    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Sets the grid: its origin (the corner of cell (0, 0)), its turn about y in degrees and the edge of a
    /// cell. Removes every tile and obstacle.
    void SetGrid(const Vec3& origin, float yawDegrees, float tileSize = 100);
    Vec3 GridOrigin() const;
    float GridYaw() const;
    float TileSize() const;
    /// World position of a point given in the grid's frame, and back.
    Vec3 GridToWorld(const Vec3& grid) const;
    Vec3 WorldToGrid(const Vec3& world) const;

    /// Places a baked tile (from BakeTile) with its origin at the corner of cell (column, row): the column
    /// runs along the grid's x, the row along its z. A tile already there is replaced. Throws NavBakeError on
    /// bytes that are not a baked tile or were baked for another tile size.
    void AddTile(const std::vector<uint8_t>& baked, int column, int row);
    /// False when there was no tile there.
    bool RemoveTile(int column, int row);
    bool HasTile(int column, int row) const;
    int TileCount() const;

    /// An upright cylinder standing on `bottom`.
    ObstacleId AddCylinderObstacle(const Vec3& bottom, float radius, float height);
    /// A box around `center`, turned about y by `yawDegrees` in world space.
    ObstacleId AddBoxObstacle(const Vec3& center, const Vec3& halfExtents, float yawDegrees = 0);
    /// False when the id is unknown (already removed).
    bool RemoveObstacle(ObstacleId id);
    /// Re-bakes the tiles that obstacle changes touched. Queries do this themselves.
    void Flush();

    /// How far from the mesh (half box, world units) a path's start or goal may be and still count as on it.
    void SetQueryExtents(const Vec3& halfExtents);

    NavPath FindPath(const Vec3& from, const Vec3& to);
    /// The mesh point nearest `point` no farther than `radius`, if any.
    std::optional<Vec3> NearestPoint(const Vec3& point, float radius);
    /// Walks a straight line along the surface from `from` toward `to` until a wall or the mesh's edge.
    NavRayHit Raycast(const Vec3& from, const Vec3& to);
    /// The mesh's surface in world space, three corners per triangle.
    std::vector<Vec3> Triangles();
    /// A point spread evenly over the mesh's surface; none when the mesh is empty.
    std::optional<Vec3> RandomPoint(Random& random);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
