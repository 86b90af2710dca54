#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tools/cook/Diagnostics.h"
#include "tools/cook/JsonSource.h"

namespace engine {
class BundleWriter;
}

namespace cook {

/// What a cook run is told.
struct CookOptions {
    std::filesystem::path Content;  ///< The content folder.
    std::filesystem::path Output;   ///< Where bundle files go (build/data).
    /// The record class whose table holds the texts that "text" references name.
    std::string LanguageTable = "LanguageConfig";
    /// Rewrites every bundle even when its inputs are unchanged.
    bool Force = false;
    /// The picture converter; tests may point it elsewhere.
    std::string SvgConverter = "rsvg-convert";
};

/// One content file and the bundle entry it becomes.
struct SourceFile {
    std::filesystem::path Path;
    std::string Bundle;  ///< The bundle's name as content writes it ("Config", "Heroes").
    std::string Key;     ///< The entry key: the path inside its folder without the kind's suffix.
};

/// Shared state of one cook run: settings, errors, templates, expanded documents and the names that
/// references may point at, by kind ("prefab", "model", "icon", "bone", "text", "table:<Record>").
///
/// Cookers fill the names while scanning, so that checks after the scan see every bundle.
class CookContext {
public:
    CookOptions Options;
    Diagnostics Errors;
    Templates Shared;

    /// Adds a name a reference of `kind` may use; the kind becomes one the cook checks.
    void Declare(const std::string& kind, const std::string& name) { _names[kind].insert(name); }
    /// Makes a kind checked even while nothing of it exists yet (a table with no rows).
    void DeclareKind(const std::string& kind) { _names[kind]; }
    /// Whether references of this kind are checked at all; kinds no cooker provides yet are let through.
    bool Checks(const std::string& kind) const { return _names.count(kind) != 0; }
    bool Knows(const std::string& kind, const std::string& name) const;

    /// A JSON file of content, read, expanded and kept for the run; null after an error.
    const Json* Document(const std::filesystem::path& file);

private:
    std::map<std::string, std::set<std::string>> _names;
    std::map<std::filesystem::path, std::unique_ptr<Json>> _documents;
};

/// Turns one kind of content file into bundle entries.
///
/// One instance serves the whole run and every bundle. `Scan` reads and checks a file on its own and
/// declares the names it provides; `Check` runs after every file is scanned and checks references; `Build`
/// adds the file's entries to its bundle; `Finish` runs once per bundle after all its files are built (the
/// atlas is packed there). A bundle whose inputs are unchanged is scanned and checked but not built.
class Cooker {
public:
    virtual ~Cooker() = default;
    virtual void Scan(CookContext& context, const SourceFile& file) = 0;
    virtual void Check(CookContext& context, const SourceFile& file) {
        (void)context;
        (void)file;
    }
    virtual void Build(CookContext& context, const SourceFile& file, engine::BundleWriter& bundle) = 0;
    virtual void Finish(CookContext& context, const std::string& bundleName, engine::BundleWriter& bundle) {
        (void)context;
        (void)bundleName;
        (void)bundle;
    }
    /// Forgets what an earlier run left; called at the start of every run.
    virtual void Reset() {}
    /// False for files that only add to another file's entry (a picture's sidecar), whose key may repeat.
    virtual bool MakesEntry() const { return true; }
};

/// Cookers by file suffix (".prefab.json", ".svg"). Later kinds of content register here.
class CookerRegistry {
public:
    static void Add(std::string suffix, std::shared_ptr<Cooker> cooker);
    /// The cooker whose suffix ends the file name (the longest such), with the suffix; null when none.
    static std::shared_ptr<Cooker> For(const std::filesystem::path& file, std::string* suffix = nullptr);
    /// Every registered cooker, once each.
    static std::vector<std::shared_ptr<Cooker>> All();
    /// Registers the cookers of this program: prefabs, scenes, materials, models, pictures, fonts, shaders.
    static void AddStandard();
};

}  // namespace cook
