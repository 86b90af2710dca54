/*
 * Checks a walkable mesh, flattens it into the plain float and int arrays of a TileSource, builds
 * the Detour tile from that and packs both into one byte buffer. Each check throws NavBakeError
 * before the build sees the data.
 */
#include "engine/navigation/NavBake.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/assets/MeshData.h"
#include "engine/navigation/NavTile.h"

namespace engine {

std::vector<uint8_t> BakeTile(const MeshData& walkable, const BakeSettings& settings) {
    nav::TileSource src;
    src.Settings = settings;
    nav::BorderCells(settings);  // checks the settings before any work
    // The first test also refuses an empty mesh, since 0 is a multiple of 3.
    if (walkable.Indices.size() < 3 || walkable.Indices.size() % 3)
        throw NavBakeError(
            fmt::format("walkable mesh: needs whole triangles, has {} indices", walkable.Indices.size()));
    src.Vertices.reserve(walkable.Positions.size() * 3);
    for (const Vec3& p : walkable.Positions) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            throw NavBakeError("walkable mesh: a vertex is not a finite number");
        src.Vertices.insert(src.Vertices.end(), {p.x, p.y, p.z});
    }
    src.Triangles.reserve(walkable.Indices.size());
    for (uint32_t i : walkable.Indices) {
        // Checked while still unsigned, before the cast to int could turn a huge index negative.
        if (i >= walkable.Positions.size())
            throw NavBakeError(
                fmt::format("walkable mesh: index {} past its {} vertices", i, walkable.Positions.size()));
        src.Triangles.push_back(static_cast<int>(i));
    }
    // Built with no obstacles, so that NavMesh can reuse this result as it is whenever nothing
    // touches the tile.
    src.Detour = nav::BuildDetour(src, {});
    if (src.Detour.empty())
        throw NavBakeError(
            fmt::format("walkable mesh yields no walkable area: none of its {} triangles inside the {} x {} "
                        "tile leaves room "
                        "for an agent {} tall and {} wide on ground no steeper than {} degrees",
                        walkable.Indices.size() / 3, settings.TileSize, settings.TileSize,
                        settings.AgentHeight, settings.AgentRadius * 2, settings.MaxSlope));
    return nav::Pack(src);
}

}  // namespace engine
