#pragma once

#include "tools/cook/CookContext.h"

namespace cook {

/// Behaviour trees (`*.tree.json`), checked with the runtime's own rules: every node class, field and
/// shared variable must exist. Kept as JSON; references of kind "tree" name them.
class TreeCooker final : public Cooker {
public:
    void Scan(CookContext& context, const SourceFile& file) override;
    void Build(CookContext& context, const SourceFile& file, engine::BundleWriter& bundle) override;
};

}  // namespace cook
