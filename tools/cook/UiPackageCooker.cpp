/*
 * Joins a package document, the window files of its folder and the SVG pictures there into one
 * JSON entry. Scan does the merging, declares the items as reference targets and keeps the result
 * in _packages. Check then runs the toolkit's rules and the search for bound paths on that stored
 * form, and Build writes the same form out. Check also looks into other packages through
 * _packages, so those must have been scanned before it runs. A package that Scan turns down is not
 * stored, and the later steps pass over it.
 */
#include "tools/cook/UiPackageCooker.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/assets/BundleFormat.h"
#include "engine/ui/Package.h"
#include "tools/cook/JsonSource.h"

namespace cook {
namespace {

namespace fs = std::filesystem;

/// A number attribute of the <svg> element ("width", "height"); 0 when absent.
float SvgAttribute(const std::string& tag, const std::string& name) {
    // The leading space keeps "width" from matching inside "stroke-width".
    const std::string key = " " + name + "=\"";
    const size_t at = tag.find(key);
    if (at == std::string::npos) return 0;
    // Reading stops at the first character that is no number, so "24px" gives 24.
    return std::strtof(tag.c_str() + at + key.size(), nullptr);
}

/// The drawing size an SVG declares, from its width and height attributes (or its view box).
engine::Vec2 SvgSize(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();
    const size_t open = svg.find("<svg");
    if (open == std::string::npos) return {0, 0};
    std::string tag = svg.substr(open, svg.find('>', open) - open);
    // Attributes may start on a new line or after a tab; SvgAttribute finds them only after a
    // space.
    for (char& c : tag) {
        if (c == '\n' || c == '\t' || c == '\r') c = ' ';
    }
    float width = SvgAttribute(tag, "width"), height = SvgAttribute(tag, "height");
    // One missing size replaces both: width 24 without a height, in a view box of "0 0 48 32",
    // gives 48 by 32.
    if (width <= 0 || height <= 0) {
        const size_t box = tag.find("viewBox=\"");
        if (box != std::string::npos) {
            std::istringstream numbers(tag.substr(box + 9));
            float x = 0, y = 0;
            numbers >> x >> y >> width >> height;
        }
    }
    return {width, height};
}

}  // namespace

namespace {

/// Merges every `*.window.json` of the package's folder, in name order, into its components; a name that
/// the package or another window file already has is an error.
void TakeInWindowFiles(CookContext& context, const fs::path& folder, Json& package) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string filename = entry.path().filename().string();
        // The suffix has 12 characters. Asking for more than that demands a name before it and
        // keeps the subtraction from wrapping below zero.
        if (entry.is_regular_file() && filename.size() > 12 &&
            filename.compare(filename.size() - 12, 12, ".window.json") == 0)
            files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the merge, and which file is blamed for a
    // duplicate, the same on every run.
    std::sort(files.begin(), files.end());
    if (!files.empty() && !package.contains("components")) package["components"] = Json::object();
    for (const fs::path& path : files) {
        std::optional<Json> windows = ReadJsonFile(path, context.Errors);
        if (!windows) continue;
        if (!windows->is_object()) {
            context.Errors.AtKey(path, "", "must be a JSON object of components");
            continue;
        }
        for (auto& [key, component] : windows->items()) {
            // The component already there stays: the package's own first, then that of the earlier
            // file. The other components of this file are still taken in.
            if (package["components"].contains(key)) {
                context.Errors.AtKey(path, key, "the package already has a component " + key);
                continue;
            }
            package["components"][key] = component;
        }
    }
}

}  // namespace

void UiPackageCooker::Scan(CookContext& context, const SourceFile& file) {
    const Json* document = context.Document(file.Path);
    if (document == nullptr) return;
    if (!document->is_object()) {
        context.Errors.AtKey(file.Path, "", "must be a JSON object");
        return;
    }
    // A copy, because the document is read-only here and the merge adds to it.
    Json package = *document;
    const std::string name = file.Key;
    // A package without a name passes and takes the file's key; a different name ends the scan
    // before anything is declared or stored.
    if (package.value("name", name) != name) {
        context.Errors.AtKey(file.Path, "name", "a package is named for its file: " + name);
        return;
    }
    package["name"] = name;
    // Done before the declarations below, so that window components become reference targets and
    // are checked like the package's own.
    TakeInWindowFiles(context, file.Path.parent_path(), package);
    // Every picture of the package's folder is one of its sprites.
    Json sprites = Json::object();
    const fs::path folder = file.Path.parent_path();
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
        // The key is the path below the package's folder, with forward slashes and no extension:
        // icons/Lei1.svg becomes "icons/Lei1".
        std::string key = fs::relative(entry.path(), folder).replace_extension().generic_string();
        engine::Vec2 size = SvgSize(entry.path());
        Json sprite = {{"width", size.x}, {"height", size.y}};
        fs::path sidecar = entry.path();
        sidecar.replace_extension(".sprite.json");
        if (fs::exists(sidecar)) {
            if (auto side = ReadJsonFile(sidecar, context.Errors)) {
                // A size in the sidecar wins over the one the SVG declares.
                if (side->contains("width")) sprite["width"] = (*side)["width"];
                if (side->contains("height")) sprite["height"] = (*side)["height"];
                if (side->contains("border")) {
                    // Sidecars give left, bottom, right, top in pixels; the UI counts from the top.
                    const Json& b = (*side)["border"];
                    // A border of [1, 2, 3, 4] is stored as [1, 4, 3, 2]: left, top, right,
                    // bottom. Anything but four entries leaves the sprite without a border.
                    if (b.is_array() && b.size() == 4)
                        sprite["border"] = Json::array({b[0], b[3], b[2], b[1]});
                }
            }
        }
        // The id is all that survives from the package's own sprite entry, since URLs may name a
        // sprite by it; size and border come from the picture and its sidecar.
        if (package.contains("sprites") && package["sprites"].contains(key) &&
            package["sprites"][key].contains("id")) {
            sprite["id"] = package["sprites"][key]["id"];
        }
        sprites[key] = sprite;
    }
    // Compared before the made list replaces the written one, which would otherwise drop entries
    // without a picture unnoticed.
    if (package.contains("sprites")) {
        for (const auto& [key, value] : package["sprites"].items()) {
            if (!sprites.contains(key))
                context.Errors.AtKey(file.Path, "sprites." + key, "no picture " + key + ".svg");
        }
    }
    package["sprites"] = sprites;
    // Tables name a package's pictures and components within it ("icons/Lei1" of "Public"), or by
    // their whole URL ("ui://Main/map/Chapter10000").
    context.DeclareKind("ui:" + name);
    context.DeclareKind("ui");
    auto declare = [&](const std::string& item) {
        context.Declare("ui:" + name, item);
        context.Declare("ui", "ui://" + name + "/" + item);
    };
    for (const auto& sprite : sprites.items())
        declare(sprite.key());
    if (package.contains("components") && package["components"].is_object()) {
        for (const auto& component : package["components"].items())
            declare(component.key());
    }
    _packages[name] = std::move(package);
}

void UiPackageCooker::Check(CookContext& context, const SourceFile& file) {
    auto found = _packages.find(file.Key);
    if (found == _packages.end()) return;
    auto known = [&](const std::string& url) {
        // Another package's component or sprite, by name or by fixed id.
        const std::string rest = url.substr(5);
        const size_t slash = rest.find('/');
        for (const auto& [name, package] : _packages) {
            if (slash != std::string::npos) {
                // Only the first slash divides: "Main/map/Chapter10000" is item "map/Chapter10000"
                // of package Main.
                if (rest.substr(0, slash) != name) continue;
                const std::string item = rest.substr(slash + 1);
                return package["components"].contains(item) || package["sprites"].contains(item);
            }
            const std::string id = package.value("id", std::string());
            // Without a slash, the package id and item id stand directly together: "ab12x7" is
            // item "x7" of package "ab12". An empty id would be a prefix of everything, so it is
            // skipped. A miss moves on to the next package, because one package's id may begin
            // another's.
            if (id.empty() || rest.rfind(id, 0) != 0) continue;
            const std::string itemId = rest.substr(id.size());
            for (const char* section : {"components", "sprites"}) {
                if (!package.contains(section)) continue;
                for (const auto& [key, item] : package[section].items()) {
                    if (item.value("id", std::string()) == itemId) return true;
                }
            }
        }
        return false;
    };
    for (const engine::ContentIssue& issue : engine::UiPackage::Check(found->second, known)) {
        context.Errors.AtKey(file.Path, issue.Key, issue.Message);
    }
    CheckBindings(context, file, found->second);
}

UiPackageCooker::Bindings& UiPackageCooker::WindowBindings() {
    // Made at the first call, so it can be filled during static initialisation too. It belongs to
    // the process, and Reset does not clear it.
    static Bindings bindings;
    return bindings;
}

void UiPackageCooker::CheckBindings(CookContext& context, const SourceFile& file, const Json& package) {
    auto windows = WindowBindings().find(file.Key);
    // A package without registered bindings has nothing to check here.
    if (windows == WindowBindings().end()) return;
    for (const auto& [window, paths] : windows->second) {
        const Json* component = nullptr;
        if (package.contains("components") && package["components"].contains(window))
            component = &package["components"][window];
        if (component == nullptr) {
            context.Errors.AtKey(file.Path, "components." + window,
                                 "the game opens this window; it is missing");
            // A missing window is reported once, not again for each of its paths.
            continue;
        }
        for (const std::string& path : paths) {
            std::vector<std::string> steps;
            std::stringstream parts(path);
            for (std::string step; std::getline(parts, step, '/');)
                steps.push_back(step);
            if (!Resolves(package, *component, steps, 0, 0))
                context.Errors.AtKey(file.Path, "components." + window,
                                     "the window binds " + path + ", which it does not hold");
        }
    }
}

// The owner is returned along with the component because a bare "src" inside that component must
// be looked up in the owner, not in the package where the search began. Sprites give nulls, as
// only components can hold further names. The pointers lead into the stored packages and last as
// long as those stay unchanged.
std::pair<const Json*, const Json*> UiPackageCooker::Source(const Json& package,
                                                            const std::string& src) const {
    const Json* owner = &package;
    std::string item = src;
    if (src.rfind("ui://", 0) == 0) {
        const std::string rest = src.substr(5);
        const size_t slash = rest.find('/');
        if (slash == std::string::npos) return {nullptr, nullptr};
        auto other = _packages.find(rest.substr(0, slash));
        if (other == _packages.end()) return {nullptr, nullptr};
        owner = &other->second;
        item = rest.substr(slash + 1);
    }
    if (!owner->contains("components") || !(*owner)["components"].contains(item)) return {nullptr, nullptr};
    return {owner, &(*owner)["components"][item]};
}

bool UiPackageCooker::Resolves(const Json& package, const Json& component,
                               const std::vector<std::string>& path, size_t step, int depth) const {
    // Controllers and transitions hold nothing below them, so they can only end a path.
    if (step + 1 == path.size()) {
        for (const char* section : {"controllers", "transitions"}) {
            if (!component.contains(section) || !component[section].is_array()) continue;
            for (const Json& named : component[section]) {
                if (named.is_object() && named.value("name", std::string()) == path[step]) return true;
            }
        }
    }
    return component.contains("children") && FindIn(package, component["children"], path, step, depth);
}

bool UiPackageCooker::FindIn(const Json& package, const Json& children, const std::vector<std::string>& path,
                             size_t step, int depth) const {
    // Components may hold each other; a loop in content stops here rather than the cook.
    constexpr int MaxDepth = 16;
    // Depth grows with each child list entered, nested or instantiated; lists at depths 0 to 16
    // are searched, and deeper ones count as not found.
    if (depth > MaxDepth || !children.is_array()) return false;
    for (const Json& child : children) {
        if (!child.is_object()) continue;
        const auto [owner, source] = child.contains("src") && child["src"].is_string()
                                         ? Source(package, child["src"].get<std::string>())
                                         : std::pair<const Json*, const Json*>{nullptr, nullptr};
        // A match does not settle the search: for "List/Item", an outer List without an Item fails
        // here, and the calls further down still find an inner List that has one.
        if (child.value("name", std::string()) == path[step]) {
            if (step + 1 == path.size()) return true;
            // Going through Resolves lets the last step name a controller of the component this
            // child instantiates.
            if (source != nullptr && Resolves(*owner, *source, path, step + 1, depth + 1)) return true;
            if (child.contains("children") && FindIn(package, child["children"], path, step + 1, depth + 1))
                return true;
        }
        if (child.contains("children") && FindIn(package, child["children"], path, step, depth + 1))
            return true;
        // The same step is sought inside the instantiated component, with its owner as the
        // package. FindIn is called directly because the controllers of a component that no step
        // named do not count.
        if (source != nullptr && source->contains("children") &&
            FindIn(*owner, (*source)["children"], path, step, depth + 1))
            return true;
    }
    return false;
}

void UiPackageCooker::Build(CookContext&, const SourceFile& file, engine::BundleWriter& bundle) {
    auto found = _packages.find(file.Key);
    if (found == _packages.end()) return;
    // Writes the merged form, so window components and the made sprite list are in the entry.
    bundle.AddText(file.Key, engine::EntryType::Json, found->second.dump());
}

}  // namespace cook
