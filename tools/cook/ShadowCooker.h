#pragma once

#include "tools/cook/CookContext.h"

namespace cook {

/// Baked shadows (`*.shadow.json`): the shadow a model of the same folder casts on the ground (y = 0) under
/// a light, drawn once while cooking into a picture that the map lays under the tile, so that tiles need no
/// shadow pass at run time.
///
/// {"model": "Tile01" (the model's key, or "Tile01/Rocks" for one of its meshes), "light": [x, y, z] (the
/// direction light travels, y below 0), "area": [x0, z0, x1, z1] (the ground the picture covers),
/// "size": [width, height] (pixels), "strength": 0..1 (the darkest alpha), "softness": pixels of blur}.
class ShadowCooker final : public Cooker {
public:
    void Scan(CookContext& context, const SourceFile& file) override;
    void Build(CookContext& context, const SourceFile& file, engine::BundleWriter& bundle) override;
};

}  // namespace cook
