#include "engine/navigation/NavMeshTile.h"

#include <cmath>

#include "engine/assets/AssetService.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavBake.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

void NavMeshTile::Fields(FieldVisitor& visit) {
    visit.Visit("Tile", Tile);
    visit.Refers("Tile", "navtile");
}

void NavMeshTile::Refresh() {
    Remove();
    const size_t slash = Tile.find('/');
    if (slash == std::string::npos) {
        Log::Warning("{}: navigation tile \"{}\" is not \"Bundle/key\"", Owner().Name(), Tile);
        return;
    }
    auto baked = AssetService::GetBytes(Tile.substr(0, slash), Tile.substr(slash + 1));
    if (!baked) return;  // the asset service has logged the missing entry
    NavMesh& mesh = NavMesh::Get();
    // The cell whose corner the object's origin is nearest: tile models have their origin at a corner, and
    // rounding keeps a tile placed a hair off its corner in its own cell.
    const Vec3 grid = mesh.WorldToGrid(GetTransform().Position()) / mesh.TileSize();
    const int column = static_cast<int>(std::lround(grid.x));
    const int row = static_cast<int>(std::lround(grid.z));
    try {
        mesh.AddTile(*baked, column, row);
    } catch (const NavBakeError& error) {
        Log::Error("{}: navigation tile \"{}\": {}", Owner().Name(), Tile, error.what());
        return;
    }
    _placed = true;
    _column = column;
    _row = row;
}

void NavMeshTile::Remove() {
    if (_placed) NavMesh::Get().RemoveTile(_column, _row);
    _placed = false;
}

}  // namespace engine
