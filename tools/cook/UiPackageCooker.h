#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/cook/CookContext.h"

namespace cook {

/// A window file beside a package, `<Name>.window.json`: an object of components that the package takes
/// in as its own, so that each large window can live in a file of its own. The package cooker reads it.
class WindowFileCooker final : public Cooker {
public:
    void Scan(CookContext&, const SourceFile&) override {}
    void Build(CookContext&, const SourceFile&, engine::BundleWriter&) override {}
    bool MakesEntry() const override { return false; }
};

/// UI packages: `ui/<Package>/<Package>.package.json` with the pictures beside it. The package's sprite
/// list is made from those pictures (their size and 9-slice border), so content names each picture once.
/// Checked with the UI toolkit's own rules: kinds, keys, and every URL, also into other packages; and
/// each window that game code binds must hold every child it looks up (WindowBindings).
class UiPackageCooker final : public Cooker {
public:
    /// What the game's windows look up by name: package, then window component, then paths. A path's
    /// steps are names looked for at any depth below the step before (also inside the components that
    /// children instantiate); the last step may also name a controller or transition of the component
    /// it is in.
    using Bindings = std::map<std::string, std::map<std::string, std::vector<std::string>>>;
    static Bindings& WindowBindings();

    void Reset() override { _packages.clear(); }
    void Scan(CookContext& context, const SourceFile& file) override;
    void Check(CookContext& context, const SourceFile& file) override;
    void Build(CookContext& context, const SourceFile& file, engine::BundleWriter& bundle) override;

    /// The bundle a package cooks into.
    static std::string BundleOf(const std::string& package) { return "UI_" + package; }

private:
    void CheckBindings(CookContext& context, const SourceFile& file, const Json& package);
    /// The component a "src" names from inside `package`, with the package that holds it; nulls when none.
    std::pair<const Json*, const Json*> Source(const Json& package, const std::string& src) const;
    /// Whether `path` from step `step` on resolves inside `component` of `package`.
    bool Resolves(const Json& package, const Json& component, const std::vector<std::string>& path,
                  size_t step, int depth) const;
    bool FindIn(const Json& package, const Json& children, const std::vector<std::string>& path, size_t step,
                int depth) const;

    std::map<std::string, Json> _packages;  // by package name, sprites filled in
};

}  // namespace cook
