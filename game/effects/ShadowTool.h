#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Texture;
}

namespace game {

/// A grid position on the battle map: x is the row, y the column.
struct MapPos {
    int x = 0;
    int y = 0;
    bool operator==(const MapPos&) const = default;
};

/// The baked ground shadow of a map tile, and the tile's place on the battle map.
///
/// Lives on the root of every map-tile model, so it follows the tile in and out of its pool. Each time the
/// tile is enabled it publishes its baked texture as the global "_BakedMap" that the ground shader reads:
/// the global holds the texture of the tile enabled last. The battle map writes PosInfo when it places the
/// tile; the tile's doors read it from here.
class ShadowTool final : public engine::Component {
public:
    static constexpr const char* BakedMapName = "_BakedMap";

    std::string shadowMap;  ///< the baked shadow texture, "Bundle/key"; empty for none
    MapPos PosInfo;         ///< written by the tile when it is placed
    float MapScale = 1;

    void Fields(engine::FieldVisitor& visit) override;

    /// Publishes the baked texture (nothing when shadowMap is empty).
    void Setup();
    /// Called on the tile that becomes the current one. The shadow is baked, so there is nothing to redo.
    void SetAllRender() {}

private:
    void OnEnable() override { Setup(); }

    std::shared_ptr<engine::Texture> _texture;
    std::string _loaded;  // the key _texture was read from
};

}  // namespace game
