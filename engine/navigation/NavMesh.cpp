/*
 * Keeps a grid of baked tiles inside a Detour mesh, carves obstacles into them and answers path,
 * ray and point queries. Tiles and obstacles are held in the grid's frame; an obstacle change only
 * marks the tiles it touches dirty, and the Flush at the start of each query rebuilds those before
 * Detour is asked anything. A rebuild unlinks the tile, bakes or copies its data, shifts it to its
 * cell and links it again. Detour works directly in the tile buffers, so a buffer may be replaced
 * or freed only after its tile is unlinked or the mesh is gone.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavTile.h"

namespace engine {

namespace {

// Detour's 32-bit polygon references hold 8 bits of tile and 14 of polygon: 256 tiles loaded at once is far
// more than a battle keeps, and a baked tile is refused past 16384 polygons.
constexpr int MaxTiles = 256;
constexpr int MaxPolysPerTile = 1 << 14;
// Size of the query's node pool. A search that runs out of nodes still returns its best route so
// far, which FindPath reports as Partial.
constexpr int SearchNodes = 4096;
// A longer corridor is cut off at this length, so its last polygon is not the goal's and FindPath
// reports it as Partial.
constexpr int MaxPathPolys = 512;
constexpr int MaxCorners = 256;

// Detour objects come from its own allocator and must go back through its own free functions, not
// through delete.
struct MeshFree {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryFree {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

Vec3 V(const float* p) {
    return {p[0], p[1], p[2]};
}

/// One placed tile. Detour reads and writes `Data` in place (it keeps its links there), so the buffer lives
/// as long as the tile is in the mesh; map nodes never move, so neither does it.
struct PlacedTile {
    // The tile as unpacked, in its own frame with no obstacles. Rebuild starts from it each time,
    // so carving never builds up and removing an obstacle restores the ground.
    nav::TileSource Source;
    std::vector<uint8_t> Data;
    // 0 while the tile is not in the mesh: before its first bake, when obstacles cover it whole,
    // or when Detour refused it.
    dtTileRef Ref = 0;
    // Set when Data no longer matches the obstacles; Rebuild clears it.
    bool Dirty = false;
};

using CellKey = std::pair<int, int>;

}  // namespace

// The state behind NavMesh. Rotation and Inverse are derived from Yaw and must be set together
// with it, as SetGrid does.
struct NavMesh::Impl {
    Vec3 Origin{0};
    float Yaw = 0;
    float TileSize = 100;
    Quat Rotation{1, 0, 0, 0};
    Quat Inverse{1, 0, 0, 0};
    Vec3 Extents{2, 3, 2};
    std::unique_ptr<dtNavMesh, MeshFree> Mesh;
    std::unique_ptr<dtNavMeshQuery, QueryFree> Query;
    dtQueryFilter Filter;
    std::map<CellKey, PlacedTile> Tiles;
    std::map<ObstacleId, nav::ObstacleShape> Obstacles;  // in the grid's frame
    // Reset does not restart this count, so an id handed out before SetGrid does not match an
    // obstacle added after it.
    ObstacleId NextObstacle = 1;

    /// The last goal that FindPath snapped onto the mesh. A crowd paths to one target, so most searches of a
    /// frame ask for the same goal; the answer depends on the mesh alone, so any tile change forgets it.
    struct GoalMemo {
        // A failed lookup is remembered too: Valid with a Ref of 0 means that the goal is known to
        // be off the mesh.
        bool Valid = false;
        Vec3 Grid{0};
        Vec3 Extents{0};
        dtPolyRef Ref = 0;
        float Point[3] = {0, 0, 0};
    };
    GoalMemo Goal;

    void Reset();
    void Unlink(PlacedTile& tile);
    void Link(PlacedTile& tile);
    bool Touches(const CellKey& cell, const PlacedTile& tile, const nav::ObstacleShape& shape) const;
    void Touch(const nav::ObstacleShape& shape);
    void Rebuild(const CellKey& cell, PlacedTile& tile);
    Vec3 ToGrid(const Vec3& world) const { return Inverse * (world - Origin); }
    // With Origin (10, 0, 0) and a yaw of 90, grid point (0, 0, 5) turns to (5, 0, 0) and lands at
    // world (15, 0, 0). ToGrid undoes the two steps in reverse order.
    Vec3 ToWorld(const Vec3& grid) const { return Origin + Rotation * grid; }
    dtPolyRef Nearest(const Vec3& grid, const Vec3& extents, float* point) const;
    /// Nearest, remembered for a goal asked for again with the mesh unchanged.
    dtPolyRef NearestGoal(const Vec3& grid, float* point);
};

// Clears the tiles before it replaces the mesh, so a caller that may have tiles placed must drop
// Mesh first. Throws if Detour cannot be set up.
void NavMesh::Impl::Reset() {
    Goal.Valid = false;
    Tiles.clear();
    Obstacles.clear();
    Mesh.reset(dtAllocNavMesh());
    Query.reset(dtAllocNavMeshQuery());
    dtNavMeshParams params{};
    params.orig[0] = params.orig[1] = params.orig[2] = 0;
    params.tileWidth = TileSize;
    params.tileHeight = TileSize;
    params.maxTiles = MaxTiles;
    params.maxPolys = MaxPolysPerTile;
    if (!Mesh || dtStatusFailed(Mesh->init(&params)) || !Query ||
        dtStatusFailed(Query->init(Mesh.get(), SearchNodes)))
        throw std::runtime_error("navigation mesh: could not set up Detour");
}

// Must run before tile.Data is changed or freed. Calling it on a tile that is not linked is
// harmless, because Ref is then 0.
void NavMesh::Impl::Unlink(PlacedTile& tile) {
    Goal.Valid = false;
    if (tile.Ref) Mesh->removeTile(tile.Ref, nullptr, nullptr);
    tile.Ref = 0;
}

void NavMesh::Impl::Link(PlacedTile& tile) {
    Goal.Valid = false;
    if (tile.Data.empty()) return;
    // The flags are 0, without DT_TILE_FREE_DATA, so the buffer stays owned by the vector and
    // Detour does not free it.
    dtStatus status = Mesh->addTile(tile.Data.data(), static_cast<int>(tile.Data.size()), 0, 0, &tile.Ref);
    if (dtStatusFailed(status)) {
        Log::Error("navigation mesh: could not add a tile (Detour status {:#x})", status);
        tile.Ref = 0;
    }
}

bool NavMesh::Impl::Touches(const CellKey& cell, const PlacedTile& tile,
                            const nav::ObstacleShape& shape) const {
    // The bake reads a border round the tile, so an obstacle just outside it still trims its edge.
    const float pad = nav::BorderCells(tile.Source.Settings) * tile.Source.Settings.CellSize;
    // The y of these Vec2 values holds grid z. With a tile size of 100 and a pad of 2, cell (1, 0)
    // covers x 98 to 202 and z -2 to 102.
    const Vec2 lo(cell.first * TileSize - pad, cell.second * TileSize - pad);
    const Vec2 hi = lo + Vec2(TileSize + 2 * pad);
    const Vec2 min = shape.Min(), max = shape.Max();
    return min.x <= hi.x && max.x >= lo.x && min.y <= hi.y && max.y >= lo.y;
}

// Called both when an obstacle appears and when one goes, since either leaves the tiles under it
// out of date.
void NavMesh::Impl::Touch(const nav::ObstacleShape& shape) {
    for (auto& [cell, tile] : Tiles)
        if (Touches(cell, tile, shape)) tile.Dirty = true;
}

void NavMesh::Impl::Rebuild(const CellKey& cell, PlacedTile& tile) {
    // Detour still points into the old buffer, so the tile has to leave the mesh before Data is
    // assigned below.
    Unlink(tile);
    const Vec3 offset(cell.first * TileSize, 0, cell.second * TileSize);
    std::vector<nav::ObstacleShape> local;
    // The bake works in the tile's own frame. For cell (2, 1) with a tile size of 100 the offset
    // is (200, 0, 100), so an obstacle at grid x 230 is passed on at x 30.
    for (const auto& [id, shape] : Obstacles)
        if (Touches(cell, tile, shape)) local.push_back(shape.Moved(-offset));
    // Either branch gives Data a buffer of its own, so the move below leaves Source.Detour
    // unshifted for the next rebuild.
    tile.Data = local.empty() ? tile.Source.Detour : nav::BuildDetour(tile.Source, local);
    // Cleared before the early return, or a fully covered tile would be baked again at every
    // query.
    tile.Dirty = false;
    if (tile.Data.empty()) return;  // the obstacles cover all of it
    nav::MoveDetour(tile.Data, cell.first, cell.second, offset);
    Link(tile);
}

// Snaps a grid point to the closest polygon within the box of half size extents. Returns 0 when
// there is none, and point must not be used then.
dtPolyRef NavMesh::Impl::Nearest(const Vec3& grid, const Vec3& extents, float* point) const {
    dtPolyRef ref = 0;
    const float p[3] = {grid.x, grid.y, grid.z};
    const float e[3] = {extents.x, extents.y, extents.z};
    if (dtStatusFailed(Query->findNearestPoly(p, e, &Filter, &ref, point))) return 0;
    return ref;
}

dtPolyRef NavMesh::Impl::NearestGoal(const Vec3& grid, float* point) {
    // Comparing the extents as well means that SetQueryExtents need not clear the memo.
    if (!Goal.Valid || Goal.Grid != grid || Goal.Extents != Extents) {
        Goal.Ref = Nearest(grid, Extents, Goal.Point);
        Goal.Grid = grid;
        Goal.Extents = Extents;
        Goal.Valid = true;
    }
    std::copy_n(Goal.Point, 3, point);
    return Goal.Ref;
}

NavMesh& NavMesh::Get() {
    static NavMesh instance;
    return instance;
}

NavMesh::NavMesh() : _impl(std::make_unique<Impl>()) {
    _impl->Reset();
}

NavMesh::~NavMesh() {
    // Detour must let go of the tiles before their buffers die.
    _impl->Mesh.reset();
}

void NavMesh::SetGrid(const Vec3& origin, float yawDegrees, float tileSize) {
    // Written as a negation so that NaN is refused too, and placed first so that a bad call leaves
    // the old grid untouched.
    if (!(tileSize > 0)) throw std::invalid_argument("navigation mesh: the tile size must be positive");
    // The mesh goes before Reset clears the tiles whose buffers it uses.
    _impl->Mesh.reset();
    _impl->Origin = origin;
    _impl->Yaw = yawDegrees;
    _impl->TileSize = tileSize;
    _impl->Rotation = FromEuler({0, yawDegrees, 0});
    _impl->Inverse = glm::inverse(_impl->Rotation);
    _impl->Reset();
}

Vec3 NavMesh::GridOrigin() const {
    return _impl->Origin;
}
float NavMesh::GridYaw() const {
    return _impl->Yaw;
}
float NavMesh::TileSize() const {
    return _impl->TileSize;
}
Vec3 NavMesh::GridToWorld(const Vec3& grid) const {
    return _impl->ToWorld(grid);
}
Vec3 NavMesh::WorldToGrid(const Vec3& world) const {
    return _impl->ToGrid(world);
}

void NavMesh::AddTile(const std::vector<uint8_t>& baked, int column, int row) {
    // Unpacking and the size check come before RemoveTile, so a tile that is refused leaves the
    // one already in the cell in place.
    nav::TileSource source = nav::Unpack(baked);
    if (std::abs(source.Settings.TileSize - _impl->TileSize) > 1e-3f)
        throw NavBakeError(fmt::format("navigation tile: baked for tiles of {} units, the grid's are {}",
                                       source.Settings.TileSize, _impl->TileSize));
    RemoveTile(column, row);
    const CellKey cell(column, row);
    PlacedTile& tile = _impl->Tiles[cell];
    tile.Source = std::move(source);
    tile.Dirty = true;
    // Baking now would be wasted if an obstacle lies here, as more changes may follow in the same
    // frame. With none in reach the rebuild is only a copy and a shift, so it is done at once.
    for (const auto& [id, shape] : _impl->Obstacles)
        if (_impl->Touches(cell, tile, shape)) return;  // carved at the next query
    _impl->Rebuild(cell, tile);
}

bool NavMesh::RemoveTile(int column, int row) {
    auto it = _impl->Tiles.find({column, row});
    if (it == _impl->Tiles.end()) return false;
    _impl->Unlink(it->second);
    _impl->Tiles.erase(it);
    return true;
}

bool NavMesh::HasTile(int column, int row) const {
    return _impl->Tiles.count({column, row}) > 0;
}
int NavMesh::TileCount() const {
    return static_cast<int>(_impl->Tiles.size());
}

ObstacleId NavMesh::AddCylinderObstacle(const Vec3& bottom, float radius, float height) {
    nav::ObstacleShape shape;
    shape.Cylinder = true;
    // The grid frame differs from the world by a turn and a shift only, so radius and height carry
    // over unscaled.
    shape.Bottom = _impl->ToGrid(bottom);
    shape.Radius = std::max(radius, 0.0f);
    shape.MinY = shape.Bottom.y;
    shape.MaxY = shape.Bottom.y + std::max(height, 0.0f);
    ObstacleId id = _impl->NextObstacle++;
    _impl->Obstacles[id] = shape;
    _impl->Touch(shape);
    return id;
}

ObstacleId NavMesh::AddBoxObstacle(const Vec3& center, const Vec3& halfExtents, float yawDegrees) {
    const Quat turn = FromEuler({0, yawDegrees, 0});
    const Vec3 h = glm::abs(halfExtents);
    // The corners run in order round the rectangle. They are turned by the box's own yaw in world
    // space first, and ToGrid then takes out the grid's turn.
    const Vec3 corners[4] = {{-h.x, 0, -h.z}, {-h.x, 0, h.z}, {h.x, 0, h.z}, {h.x, 0, -h.z}};
    nav::ObstacleShape shape;
    for (int k = 0; k < 4; ++k)
        shape.Corners[k] = _impl->ToGrid(center + turn * corners[k]);
    // Both turns are about y and leave heights alone, so the vertical range follows from the
    // centre: a grid height of 2 with a half height of 1 gives 1 to 3.
    const float y = _impl->ToGrid(center).y;
    shape.MinY = y - h.y;
    shape.MaxY = y + h.y;
    ObstacleId id = _impl->NextObstacle++;
    _impl->Obstacles[id] = shape;
    _impl->Touch(shape);
    return id;
}

bool NavMesh::RemoveObstacle(ObstacleId id) {
    auto it = _impl->Obstacles.find(id);
    if (it == _impl->Obstacles.end()) return false;
    // Copied because erase destroys the stored shape, which Touch still needs to find the tiles to
    // restore.
    const nav::ObstacleShape shape = it->second;
    _impl->Obstacles.erase(it);
    _impl->Touch(shape);
    return true;
}

void NavMesh::Flush() {
    for (auto& [cell, tile] : _impl->Tiles)
        if (tile.Dirty) _impl->Rebuild(cell, tile);
}

void NavMesh::SetQueryExtents(const Vec3& halfExtents) {
    _impl->Extents = glm::abs(halfExtents);
}

NavPath NavMesh::FindPath(const Vec3& from, const Vec3& to) {
    // Comes before any snapping, since a rebuild replaces tiles and makes polygon references taken
    // earlier stale.
    Flush();
    NavPath path;
    float start[3], goal[3];
    const dtPolyRef startRef = _impl->Nearest(_impl->ToGrid(from), _impl->Extents, start);
    // Only the goal goes through the memo; the start is looked up on every call.
    const dtPolyRef goalRef = _impl->NearestGoal(_impl->ToGrid(to), goal);
    if (!startRef || !goalRef) return path;
    dtPolyRef polys[MaxPathPolys];
    int count = 0;
    dtStatus status =
        _impl->Query->findPath(startRef, goalRef, start, goal, &_impl->Filter, polys, &count, MaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return path;
    float end[3] = {goal[0], goal[1], goal[2]};
    // Detour ends an incomplete corridor at the polygon it found nearest the goal. The path's end
    // is then moved onto that polygon, because the straight path must finish inside the corridor.
    const bool partial = polys[count - 1] != goalRef;
    if (partial) _impl->Query->closestPointOnPoly(polys[count - 1], goal, end, nullptr);
    float corners[MaxCorners * 3];
    int cornerCount = 0;
    status = _impl->Query->findStraightPath(start, end, polys, count, corners, nullptr, nullptr, &cornerCount,
                                            MaxCorners);
    if (dtStatusFailed(status) || cornerCount == 0) return path;
    path.Corners.reserve(static_cast<size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        path.Corners.push_back(_impl->ToWorld(V(corners + i * 3)));
    path.Status = partial ? PathStatus::Partial : PathStatus::Complete;
    return path;
}

std::optional<Vec3> NavMesh::NearestPoint(const Vec3& point, float radius) {
    Flush();
    // Refuses NaN as well as negative radii.
    if (!(radius >= 0)) return std::nullopt;
    const Vec3 grid = _impl->ToGrid(point);
    float found[3];
    if (!_impl->Nearest(grid, Vec3(radius), found)) return std::nullopt;
    // The search covers a box, whose corners lie outside the sphere. With radius 2, a point offset
    // by (1.5, 1.5, 0) is in the box but about 2.12 away, so it is dropped.
    if (glm::distance(V(found), grid) > radius) return std::nullopt;
    return _impl->ToWorld(V(found));
}

NavRayHit NavMesh::Raycast(const Vec3& from, const Vec3& to) {
    Flush();
    NavRayHit result;
    float start[3];
    const dtPolyRef startRef = _impl->Nearest(_impl->ToGrid(from), _impl->Extents, start);
    if (!startRef) return result;
    const Vec3 goal = _impl->ToGrid(to);
    const float end[3] = {goal.x, goal.y, goal.z};
    float t = 0, normal[3] = {0, 0, 0};
    dtPolyRef polys[MaxPathPolys];
    int count = 0;
    if (dtStatusFailed(_impl->Query->raycast(startRef, start, end, &_impl->Filter, &t, normal, polys, &count,
                                             MaxPathPolys)))
        return result;
    result.Started = true;
    // Detour sets t to FLT_MAX when the ray reaches its end unhindered; otherwise t is the
    // fraction travelled. A ray from x 0 to x 8 with t = 0.25 stops at x 2.
    result.Hit = t <= 1;
    Vec3 at = result.Hit ? V(start) + (goal - V(start)) * t : goal;
    float p[3] = {at.x, at.y, at.z}, height = at.y;
    // The ray is flat; put the stopping point back on the surface of the polygon it ended in.
    if (count > 0 && dtStatusSucceed(_impl->Query->getPolyHeight(polys[count - 1], p, &height)))
        at.y = height;
    result.Position = _impl->ToWorld(at);
    // A direction is only rotated; adding Origin, as ToWorld does, would spoil it.
    result.Normal = _impl->Rotation * V(normal);
    return result;
}

std::vector<Vec3> NavMesh::Triangles() {
    Flush();
    std::vector<Vec3> out;
    const dtNavMesh& mesh = *_impl->Mesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // Detour keeps a fixed array of tile slots, and a slot without a header is empty.
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            const dtPolyDetail& detail = tile->detailMeshes[p];
            for (int j = 0; j < detail.triCount; ++j) {
                // Each detail triangle takes four bytes: three vertex indices and one of edge
                // flags, which is not needed here.
                const unsigned char* t = &tile->detailTris[(detail.triBase + j) * 4];
                for (int k = 0; k < 3; ++k) {
                    // Indices below vertCount name the polygon's own corners and the rest name
                    // extra detail vertices. With vertCount 5, index 7 is the detail vertex at
                    // vertBase + 2.
                    const float* v = t[k] < poly.vertCount
                                         ? &tile->verts[poly.verts[t[k]] * 3]
                                         : &tile->detailVerts[(detail.vertBase + t[k] - poly.vertCount) * 3];
                    out.push_back(_impl->ToWorld(V(v)));
                }
            }
        }
    }
    return out;
}

// Picks a triangle with a chance proportional to its area, then a point within it. An empty mesh
// returns before any number is drawn from random.
std::optional<Vec3> NavMesh::RandomPoint(Random& random) {
    const std::vector<Vec3> tris = Triangles();
    std::vector<float> cumulative;
    float total = 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        total += 0.5f * glm::length(glm::cross(tris[i + 1] - tris[i], tris[i + 2] - tris[i]));
        cumulative.push_back(total);
    }
    if (!(total > 0)) return std::nullopt;
    const float pick = random.Value() * total;
    // Finds the first running total above pick. Areas 1 and 3 give totals 1 and 4, so a draw of
    // 0.5 makes pick 2 and selects the second triangle.
    size_t t = static_cast<size_t>(std::upper_bound(cumulative.begin(), cumulative.end(), pick) -
                                   cumulative.begin());
    // A pick equal to the total would land past the end, so it is held to the last triangle. The
    // factor 3 turns a triangle number into the index of its first corner.
    t = std::min(t, cumulative.size() - 1) * 3;
    // Square root of one draw keeps points even over the triangle rather than bunched at a corner.
    const float r = std::sqrt(random.Value()), s = random.Value();
    // The three weights sum to 1 and none is negative for draws in 0..1, which keeps the point
    // inside the triangle.
    return tris[t] * (1 - r) + tris[t + 1] * (r * (1 - s)) + tris[t + 2] * (r * s);
}

}  // namespace engine
