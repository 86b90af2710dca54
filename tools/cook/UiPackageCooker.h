#pragma once

#include <map>
#include <string>

#include "tools/cook/CookContext.h"

namespace cook {

/// UI packages: `ui/<Package>/<Package>.package.json` with the pictures beside it. The package's sprite
/// list is made from those pictures (their size and 9-slice border), so content names each picture once.
/// Checked with the UI toolkit's own rules: kinds, keys, and every URL, also into other packages.
class UiPackageCooker final : public Cooker {
public:
    void Reset() override { _packages.clear(); }
    void Scan(CookContext& context, const SourceFile& file) override;
    void Check(CookContext& context, const SourceFile& file) override;
    void Build(CookContext& context, const SourceFile& file, engine::BundleWriter& bundle) override;

    /// The bundle a package cooks into.
    static std::string BundleOf(const std::string& package) { return "UI_" + package; }

private:
    std::map<std::string, Json> _packages;  // by package name, sprites filled in
};

}  // namespace cook
