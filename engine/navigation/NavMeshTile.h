#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

/// Puts a baked navigation tile (a "*.nav.json" entry, "Bundle/key") into the process's NavMesh at the grid
/// cell its object stands on, while it is enabled. Where the tile's walkable ground meets the tile's edge it
/// joins whatever tile lies next to it, so this is also what links a map tile's paths to its neighbours.
///
/// Lives on the root of a map-tile model, whose origin is the tile's corner. The cell is read from the
/// object's world position in the grid's frame when the component is enabled and on Refresh; a tile moved
/// by game code calls Refresh once it stands in its new place. Disabling takes the tile out again.
class NavMeshTile final : public Component {
public:
    std::string Tile;  ///< the baked tile, "Bundle/key"

    void Fields(FieldVisitor& visit) override;

    /// Takes the tile out of its old cell and puts it into the cell the object now stands on.
    void Refresh();
    /// Whether the tile is in the mesh now, and where (column along the grid's x, row along its z).
    bool IsPlaced() const { return _placed; }
    int Column() const { return _column; }
    int Row() const { return _row; }

private:
    void OnEnable() override { Refresh(); }
    void OnDisable() override { Remove(); }
    void Remove();

    bool _placed = false;
    int _column = 0;
    int _row = 0;
};

}  // namespace engine
