/*
 * Turns walkable triangles into Detour tile data with Recast, stores baked tiles as bytes and
 * shifts tile data to its place in the grid. BuildDetour voxelises the triangles, carries the
 * ground past the tile's edge, cuts out obstacles, erodes by the agent's radius and then traces
 * regions, outlines and polygons. Pack and Unpack handle the same fields in the same order, and
 * Unpack checks them before returning. MoveDetour edits tile data in place and relies on the
 * counts in its header.
 */
#include "engine/navigation/NavTile.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>

namespace engine::nav {

namespace {

/// Area and flag given to every walkable polygon; the game has one kind of ground.
constexpr unsigned short WalkableFlag = 1;
/// Detour's polygon references leave room for this many polygons in one tile (see NavMesh).
constexpr int MaxTilePolys = 1 << 14;

constexpr uint32_t Magic = 0x4C54564E;  // "NVTL" read as little-endian bytes
// Has to change with the stored layout, which includes the raw bytes of BakeSettings; Unpack
// refuses any other number.
constexpr uint32_t Version = 1;

// Recast's working sets, freed whichever way a build leaves.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// The bake settings in voxels. Cs and Ch are a cell's width and height in world units; Height and
// Climb count cell heights, the other integers cell widths.
struct Cells {
    float Cs, Ch;
    int Height, Climb, Radius, Border, TileCells;
};

Cells ToCells(const BakeSettings& s) {
    auto positive = [](float v) { return std::isfinite(v) && v > 0; };
    // Radius and climb are tested as !(v >= 0), which also turns away NaN; v < 0 would let it
    // through.
    if (!positive(s.TileSize) || !positive(s.CellSize) || !positive(s.CellHeight) ||
        !positive(s.AgentHeight) || !(s.AgentRadius >= 0) || !(s.AgentClimb >= 0) ||
        !(s.MaxSlope > 0 && s.MaxSlope < 90))
        throw NavBakeError("bake settings: sizes must be positive and the slope between 0 and 90 degrees");
    Cells c{s.CellSize, s.CellHeight, 0, 0, 0, 0, 0};
    // Height and radius round up and climb rounds down, so the voxel agent is not smaller or more
    // able than the real one. With cells 0.2 high, a height of 1.9 gives 10 cells and a climb of
    // 0.5 gives 2.
    c.Height = static_cast<int>(std::ceil(s.AgentHeight / s.CellHeight));
    c.Climb = static_cast<int>(std::floor(s.AgentClimb / s.CellHeight));
    c.Radius = static_cast<int>(std::ceil(s.AgentRadius / s.CellSize));
    // Wider than the radius, so erosion starting at the grid's outer rim stops short of the tile:
    // a radius of 3 cells gives a border of 6.
    c.Border = c.Radius + 3;
    // The baked span is a whole number of cells, so TileSize wants to be a multiple of CellSize:
    // 10 with cells of 0.3 gives 33 cells, 9.9 across.
    c.TileCells = static_cast<int>(std::lround(s.TileSize / s.CellSize));
    if (c.TileCells < 4 || c.TileCells > 2000)
        throw NavBakeError("bake settings: a tile must be 4 to 2000 cells across (TileSize / CellSize)");
    return c;
}

/// Ground whose column at the tile's edge is walkable goes on past the edge unchanged: copying each edge
/// column into the empty border cells lets the clearance erode walls and drops only, never the seam.
void ExtendBorder(rcContext& ctx, rcHeightfield& hf, int border, int climb) {
    const int w = hf.width, h = hf.height;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool inner = x >= border && x < w - border && y >= border && y < h - border;
            // A border column with spans of its own, from triangles that reach past the edge,
            // keeps them.
            if (inner || hf.spans[x + y * w]) continue;
            // Clamping finds the nearest column inside the tile: with a width of 132 and a border
            // of 6, x = 2 reads from 6 and x = 130 from 125. The source is never a border cell, so
            // the order of the loops does not matter.
            int cx = std::clamp(x, border, w - border - 1), cy = std::clamp(y, border, h - border - 1);
            for (const rcSpan* s = hf.spans[cx + cy * w]; s; s = s->next)
                rcAddSpan(&ctx, hf, x, y, static_cast<unsigned short>(s->smin),
                          static_cast<unsigned short>(s->smax), static_cast<unsigned char>(s->area), climb);
        }
    }
}

/// Rasterises the walkable triangles; both windings count, a triangle is ground when it is flat enough.
bool Rasterise(rcContext& ctx, const TileSource& src, rcHeightfield& hf, const Cells& c) {
    const int nt = static_cast<int>(src.Triangles.size() / 3);
    // The least upward part a unit normal may have: a limit of 60 degrees gives 0.5.
    const float minUp = std::cos(src.Settings.MaxSlope * 3.14159265f / 180.0f);
    std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
    for (int t = 0; t < nt; ++t) {
        const float* v[3];
        for (int k = 0; k < 3; ++k)
            v[k] = &src.Vertices[static_cast<size_t>(src.Triangles[t * 3 + k]) * 3];
        Vec3 a(v[0][0], v[0][1], v[0][2]), b(v[1][0], v[1][1], v[1][2]), d(v[2][0], v[2][1], v[2][2]);
        Vec3 n = glm::cross(b - a, d - a);
        float len = glm::length(n);
        // A triangle without area has no normal and stays null, which also avoids dividing by
        // zero. Steep triangles are rasterised too, as solid voxels nobody can walk on.
        if (len > 0 && std::abs(n.y) / len >= minUp) areas[static_cast<size_t>(t)] = RC_WALKABLE_AREA;
    }
    return rcRasterizeTriangles(&ctx, src.Vertices.data(), static_cast<int>(src.Vertices.size() / 3),
                                src.Triangles.data(), areas.data(), nt, hf, c.Climb);
}

void MarkObstacles(rcContext& ctx, rcCompactHeightfield& chf, const std::vector<ObstacleShape>& obstacles,
                   float climb) {
    for (const ObstacleShape& o : obstacles) {
        // Reach down a step, so that an obstacle standing on the ground also covers the ground under it.
        if (o.Cylinder) {
            // Lowering the bottom by a step adds the same to the height, so the top stays at MaxY:
            // 0 to 2 with a climb of 0.5 becomes -0.5 with height 2.5.
            float bottom[3] = {o.Bottom.x, o.MinY - climb, o.Bottom.z};
            rcMarkCylinderArea(&ctx, bottom, o.Radius, o.MaxY - o.MinY + climb, RC_NULL_AREA, chf);
        } else {
            float quad[12];
            for (int k = 0; k < 4; ++k) {
                quad[k * 3] = o.Corners[k].x;
                // Recast tests the quad in x and z; the height range goes in as separate arguments
                // below.
                quad[k * 3 + 1] = o.MinY;
                quad[k * 3 + 2] = o.Corners[k].z;
            }
            rcMarkConvexPolyArea(&ctx, quad, 4, o.MinY - climb, o.MaxY, RC_NULL_AREA, chf);
        }
    }
}

/// Bytes Detour's tile layout needs for the counts in `h`: the sections follow the header in this order,
/// each padded to four bytes.
size_t DetourSize(const dtMeshHeader& h) {
    // MoveDetour steps over the same sections by hand, so a change of order or size here is needed
    // there too.
    return static_cast<size_t>(dtAlign4(sizeof(dtMeshHeader))) + dtAlign4(sizeof(float) * 3 * h.vertCount) +
           dtAlign4(sizeof(dtPoly) * h.polyCount) + dtAlign4(sizeof(dtLink) * h.maxLinkCount) +
           dtAlign4(sizeof(dtPolyDetail) * h.detailMeshCount) +
           dtAlign4(sizeof(float) * 3 * h.detailVertCount) + dtAlign4(4 * h.detailTriCount) +
           dtAlign4(sizeof(dtBVNode) * h.bvNodeCount) +
           dtAlign4(sizeof(dtOffMeshConnection) * h.offMeshConCount);
}

}  // namespace

// The result's y carries the z bound. A box may be turned, so any corner can be the lowest and all
// four are compared.
Vec2 ObstacleShape::Min() const {
    if (Cylinder) return {Bottom.x - Radius, Bottom.z - Radius};
    Vec2 m(Corners[0].x, Corners[0].z);
    for (const Vec3& p : Corners)
        m = glm::min(m, Vec2(p.x, p.z));
    return m;
}

// The counterpart of Min: a cylinder at x = 5 with radius 2 gives 3 there and 7 here.
Vec2 ObstacleShape::Max() const {
    if (Cylinder) return {Bottom.x + Radius, Bottom.z + Radius};
    Vec2 m(Corners[0].x, Corners[0].z);
    for (const Vec3& p : Corners)
        m = glm::max(m, Vec2(p.x, p.z));
    return m;
}

// Shifts the positions of both kinds, used or not, so no branch on Cylinder is needed.
ObstacleShape ObstacleShape::Moved(const Vec3& offset) const {
    ObstacleShape o = *this;
    o.Bottom += offset;
    for (Vec3& p : o.Corners)
        p += offset;
    o.MinY += offset.y;
    o.MaxY += offset.y;
    return o;
}

// Goes through ToCells, so bad settings throw here as they do in a bake.
int BorderCells(const BakeSettings& settings) {
    return ToCells(settings).Border;
}

// Each stage feeds on the one before, and the unique_ptrs free what exists when a later stage
// throws. An empty result means no ground and is not an error.
std::vector<uint8_t> BuildDetour(const TileSource& src, const std::vector<ObstacleShape>& obstacles) {
    const BakeSettings& s = src.Settings;
    const Cells c = ToCells(s);
    // False turns off Recast's logging and timers; failures show in the return values.
    rcContext ctx(false);
    float bmin[3] = {0, 0, 0}, bmax[3] = {0, 0, 0};
    // The settings were checked above, so bad ones throw even when there are no vertices.
    if (src.Vertices.empty()) return {};
    rcCalcBounds(src.Vertices.data(), static_cast<int>(src.Vertices.size() / 3), bmin, bmax);
    const float pad = c.Border * c.Cs;
    // In x and z the grid follows the settings, not the triangles, so it has the same extent
    // however far the ground reaches. With 120 cells of 0.25 and a border of 6 it runs from -1.5
    // to 31.5, 132 cells. Only the y range comes from the triangles.
    bmin[0] = -pad;
    bmin[2] = -pad;
    bmax[0] = c.TileCells * c.Cs + pad;
    bmax[2] = c.TileCells * c.Cs + pad;
    bmax[1] += s.AgentHeight;
    bmin[1] -= s.AgentClimb;
    const int size = c.TileCells + 2 * c.Border;

    std::unique_ptr<rcHeightfield, HeightfieldFree> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, size, size, bmin, bmax, c.Cs, c.Ch))
        throw NavBakeError("out of memory making the voxel grid");
    if (!Rasterise(ctx, src, *hf, c)) throw NavBakeError("could not rasterise the walkable triangles");
    // Has to come before the ledge filter and the erosion: beside an empty border, the ground at
    // the tile's edge would count as a ledge and then lose the agent's clearance as well.
    ExtendBorder(ctx, *hf, c.Border, c.Climb);
    // This filter can make low steps walkable again, so it runs first and leaves the last word to
    // the ledge and headroom tests.
    rcFilterLowHangingWalkableObstacles(&ctx, c.Climb, *hf);
    rcFilterLedgeSpans(&ctx, c.Height, c.Climb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, c.Height, *hf);

    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, c.Height, c.Climb, *hf, *chf))
        throw NavBakeError("out of memory compacting the voxel grid");
    // The compact grid holds what the later stages need, so freeing the voxels here lowers the
    // peak memory.
    hf.reset();
    // Done before the erosion, so the agent's radius is kept clear of obstacles as it is of walls.
    MarkObstacles(ctx, *chf, obstacles, s.AgentClimb);
    if (!rcErodeWalkableArea(&ctx, c.Radius, *chf) || !rcBuildDistanceField(&ctx, *chf))
        throw NavBakeError("could not measure the walkable area");
    // Recast takes region sizes as cell counts: an area of 2 with cells of 0.25 is 32 cells.
    const int minRegion = static_cast<int>(s.MinIslandArea / (c.Cs * c.Cs));
    const int mergeRegion = static_cast<int>(s.MergeArea / (c.Cs * c.Cs));
    // The distance field built above is what the regions grow from. Passing the border keeps its
    // cells out of them, so polygons end at the tile's edge.
    if (!rcBuildRegions(&ctx, *chf, c.Border, minRegion, mergeRegion))
        throw NavBakeError("could not split the walkable area into regions");

    std::unique_ptr<rcContourSet, ContoursFree> cset(rcAllocContourSet());
    const int maxEdge = static_cast<int>(s.MaxEdgeLength / c.Cs);
    if (!cset || !rcBuildContours(&ctx, *chf, s.MaxEdgeError, maxEdge, *cset))
        throw NavBakeError("could not trace the walkable outlines");
    std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
    // Detour polygons have room for this many corners, and dtCreateNavMeshData refuses a larger
    // limit.
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, DT_VERTS_PER_POLYGON, *pmesh))
        throw NavBakeError("could not build polygons from the walkable outlines");
    // A normal outcome, for instance when obstacles cover all the ground; dtCreateNavMeshData
    // would fail on zero polygons.
    if (pmesh->npolys == 0) return {};
    // Vertex indices are 16 bits wide and 0xffff marks an unused corner, so the vertex count must
    // stay below it.
    if (pmesh->npolys > MaxTilePolys || pmesh->nverts >= 0xffff)
        throw NavBakeError("the tile needs more than 16384 navigation polygons; simplify its walkable mesh");
    std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, s.DetailSampleDistance, s.DetailMaxError, *dmesh))
        throw NavBakeError("could not build the detail surface");

    // Recast leaves the flags at zero, and Detour's standard query filter skips a polygon that
    // shares no bit with its include flags.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = WalkableFlag;
    dtNavMeshCreateParams p;
    // Fields not set below stay zero, so the tile gets no off-mesh connections.
    std::memset(&p, 0, sizeof p);
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    p.walkableHeight = s.AgentHeight;
    p.walkableRadius = s.AgentRadius;
    p.walkableClimb = s.AgentClimb;
    // Built for cell (0, 0) wherever it will stand; MoveDetour renumbers and shifts it.
    p.tileX = 0;
    p.tileY = 0;
    p.tileLayer = 0;
    // Recast has already taken the border off these bounds, so x and z start at 0 and not at -pad.
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = c.Cs;
    p.ch = c.Ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&p, &data, &dataSize)) throw NavBakeError("could not write the navigation tile");
    std::vector<uint8_t> out(data, data + dataSize);
    // Detour allocated the buffer, so it goes back through dtFree once the bytes are copied.
    dtFree(data);
    return out;
}

namespace {

// Appends values as their raw memory, so they must be trivially copyable and hold no pointers.
class Writer {
public:
    template <class T>
    void Put(const T& value) {
        const auto* p = reinterpret_cast<const uint8_t*>(&value);
        Bytes.insert(Bytes.end(), p, p + sizeof(T));
    }
    // The element count goes first, not the byte count: three floats take 4 + 12 = 16 bytes.
    template <class T>
    void PutArray(const std::vector<T>& values) {
        Put(static_cast<uint32_t>(values.size()));
        const auto* p = reinterpret_cast<const uint8_t*>(values.data());
        Bytes.insert(Bytes.end(), p, p + values.size() * sizeof(T));
    }
    std::vector<uint8_t> Bytes;
};

// Reads back what Writer wrote, in the same order. It keeps a reference, so the byte vector has to
// outlive it.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& bytes) : _bytes(bytes) {}
    template <class T>
    T Get() {
        T value;
        Take(&value, sizeof(T));
        return value;
    }
    template <class T>
    std::vector<T> GetArray() {
        auto count = Get<uint32_t>();
        // Dividing the bytes left avoids an overflow in count times size, and a false count is
        // caught before memory is allocated for it. Ten bytes left hold at most 2 floats.
        if (count > (_bytes.size() - _at) / sizeof(T)) throw NavBakeError("navigation tile: truncated data");
        std::vector<T> values(count);
        Take(values.data(), count * sizeof(T));
        return values;
    }
    bool AtEnd() const { return _at == _bytes.size(); }

private:
    void Take(void* out, size_t n) {
        // _at never passes the end, so this subtraction cannot wrap round.
        if (_bytes.size() - _at < n) throw NavBakeError("navigation tile: truncated data");
        std::memcpy(out, _bytes.data() + _at, n);
        _at += n;
    }
    const std::vector<uint8_t>& _bytes;
    size_t _at = 0;
};

}  // namespace

// Layout, native byte order (the cook and the game run on little-endian machines): magic, version,
// the settings as stored, the walkable vertices and triangles, then the Detour tile data.
std::vector<uint8_t> Pack(const TileSource& source) {
    // Unpack reads these fields in this order; changing one side means changing the other and
    // Version.
    Writer w;
    w.Put(Magic);
    w.Put(Version);
    w.Put(source.Settings);
    w.PutArray(source.Vertices);
    w.PutArray(source.Triangles);
    w.PutArray(source.Detour);
    // A plain return of a local's member would copy the whole buffer, hence the move.
    return std::move(w.Bytes);
}

TileSource Unpack(const std::vector<uint8_t>& bytes) {
    Reader r(bytes);
    // Eight bytes are the magic and the version; shorter input is reported as no tile, not as a
    // truncated one.
    if (bytes.size() < 8 || r.Get<uint32_t>() != Magic)
        throw NavBakeError("navigation tile: not a baked tile");
    if (r.Get<uint32_t>() != Version)
        throw NavBakeError("navigation tile: baked by another version; cook again");
    TileSource src;
    src.Settings = r.Get<BakeSettings>();
    src.Vertices = r.GetArray<float>();
    src.Triangles = r.GetArray<int>();
    src.Detour = r.GetArray<uint8_t>();
    if (!r.AtEnd()) throw NavBakeError("navigation tile: trailing bytes");
    const int nv = static_cast<int>(src.Vertices.size() / 3);
    // Rasterise looks vertices up by these indices without a check, so each must lie in range
    // here: 4 vertices allow 0 to 3.
    if (src.Vertices.size() % 3 || src.Triangles.size() % 3 ||
        std::any_of(src.Triangles.begin(), src.Triangles.end(), [nv](int i) { return i < 0 || i >= nv; }))
        throw NavBakeError("navigation tile: corrupt triangles");
    // BuildDetour's empty result, packed as it is, is also turned away here.
    if (src.Detour.size() < sizeof(dtMeshHeader)) throw NavBakeError("navigation tile: no polygons");
    dtMeshHeader header;
    std::memcpy(&header, src.Detour.data(), sizeof header);
    const int counts[] = {header.vertCount,       header.polyCount,       header.maxLinkCount,
                          header.detailMeshCount, header.detailVertCount, header.detailTriCount,
                          header.bvNodeCount,     header.offMeshConCount};
    // The cap keeps each section's size within the int that dtAlign4 works in: 2^24 polygons of 32
    // bytes make 2^29. It is tested before DetourSize runs.
    const bool sane =
        std::all_of(std::begin(counts), std::end(counts), [](int n) { return n >= 0 && n < (1 << 24); });
    // Detour trusts the counts in the header, so they must describe exactly the bytes that follow.
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION || !sane ||
        DetourSize(header) != src.Detour.size())
        throw NavBakeError("navigation tile: corrupt polygon data");
    ToCells(src.Settings);  // throws on nonsense settings
    return src;
}

// Needs a whole header with matching counts, as in a non-empty result of BuildDetour or data from
// Unpack. Offsets add up over repeated calls, while x and y are replaced.
void MoveDetour(std::vector<uint8_t>& detour, int x, int y, const Vec3& offset) {
    // Walks the sections in the order DetourSize counts them.
    auto* header = reinterpret_cast<dtMeshHeader*>(detour.data());
    header->x = x;
    header->y = y;
    const float d[3] = {offset.x, offset.y, offset.z};
    for (int k = 0; k < 3; ++k) {
        header->bmin[k] += d[k];
        header->bmax[k] += d[k];
    }
    uint8_t* at = detour.data() + dtAlign4(sizeof(dtMeshHeader));
    // Moves `count` points in place: an offset of (60, 0, 30) takes (1, 2, 3) to (61, 2, 33).
    auto shift = [&](float* v, int count) {
        for (int i = 0; i < count; ++i)
            for (int k = 0; k < 3; ++k)
                v[i * 3 + k] += d[k];
    };
    shift(reinterpret_cast<float*>(at), header->vertCount);
    at += dtAlign4(sizeof(float) * 3 * header->vertCount);
    // Polygons, links and detail meshes hold no positions, so they are stepped over.
    at += dtAlign4(sizeof(dtPoly) * header->polyCount);
    at += dtAlign4(sizeof(dtLink) * header->maxLinkCount);
    at += dtAlign4(sizeof(dtPolyDetail) * header->detailMeshCount);
    shift(reinterpret_cast<float*>(at), header->detailVertCount);
    at += dtAlign4(sizeof(float) * 3 * header->detailVertCount);
    at += dtAlign4(sizeof(unsigned char) * 4 * header->detailTriCount);
    // Tree nodes store their bounds relative to the header's bmin, so they moved along with it.
    at += dtAlign4(sizeof(dtBVNode) * header->bvNodeCount);
    auto* cons = reinterpret_cast<dtOffMeshConnection*>(at);
    // Each connection's pos holds two end points of three floats; tiles from BuildDetour have
    // none.
    for (int i = 0; i < header->offMeshConCount; ++i)
        shift(cons[i].pos, 2);
}

}  // namespace engine::nav
