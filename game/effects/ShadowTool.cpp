/*
 * Shares one global shader value among tiles, looking a texture up again only when its key differs
 * from the last one loaded.
 */
#include "game/effects/ShadowTool.h"

#include "engine/core/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderProperty.h"
#include "engine/scene/Renderers.h"

namespace game {

void ShadowTool::Fields(engine::FieldVisitor& visit) {
    visit.Visit("shadowMap", shadowMap);
    visit.Refers("shadowMap", "shadow");
    visit.Visit("MapScale", MapScale);
}

void ShadowTool::Setup() {
    static const int bakedMapId = engine::ShaderProperty::Id(BakedMapName);
    // Both strings start empty, so a tile without a key skips the lookup and publishes null below.
    if (_loaded != shadowMap) {
        _loaded = shadowMap;
        auto& assets = engine::RenderAssets::Get();
        _texture = shadowMap.empty() || !assets.TextureOf ? nullptr : assets.TextureOf(shadowMap);
    }
    engine::GlobalShaderValues::Instance().Set(bakedMapId, _texture);
}

}  // namespace game
