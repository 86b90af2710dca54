#pragma once

#include "tools/cook/CookContext.h"

namespace cook {

/// Navigation tiles (`*.nav.json`): the walkable ground of a map tile's model beside it, baked into a
/// navigation tile while cooking. {"model": "Tile01" (or "Tile01/Ground" for one mesh of several)}.
class NavCooker final : public Cooker {
public:
    void Scan(CookContext& context, const SourceFile& file) override;
    void Build(CookContext& context, const SourceFile& file, engine::BundleWriter& bundle) override;
};

}  // namespace cook
