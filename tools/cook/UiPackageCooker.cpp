#include "tools/cook/UiPackageCooker.h"

#include <fstream>
#include <sstream>

#include "engine/assets/BundleFormat.h"
#include "engine/ui/Package.h"
#include "tools/cook/JsonSource.h"

namespace cook {
namespace {

namespace fs = std::filesystem;

/// A number attribute of the <svg> element ("width", "height"); 0 when absent.
float SvgAttribute(const std::string& tag, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const size_t at = tag.find(key);
    if (at == std::string::npos) return 0;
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
    for (char& c : tag) {
        if (c == '\n' || c == '\t' || c == '\r') c = ' ';
    }
    float width = SvgAttribute(tag, "width"), height = SvgAttribute(tag, "height");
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

void UiPackageCooker::Scan(CookContext& context, const SourceFile& file) {
    const Json* document = context.Document(file.Path);
    if (document == nullptr) return;
    if (!document->is_object()) {
        context.Errors.AtKey(file.Path, "", "must be a JSON object");
        return;
    }
    Json package = *document;
    const std::string name = file.Key;
    if (package.value("name", name) != name) {
        context.Errors.AtKey(file.Path, "name", "a package is named for its file: " + name);
        return;
    }
    package["name"] = name;
    // Every picture of the package's folder is one of its sprites.
    Json sprites = Json::object();
    const fs::path folder = file.Path.parent_path();
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
        std::string key = fs::relative(entry.path(), folder).replace_extension().generic_string();
        engine::Vec2 size = SvgSize(entry.path());
        Json sprite = {{"width", size.x}, {"height", size.y}};
        fs::path sidecar = entry.path();
        sidecar.replace_extension(".sprite.json");
        if (fs::exists(sidecar)) {
            if (auto side = ReadJsonFile(sidecar, context.Errors)) {
                if (side->contains("width")) sprite["width"] = (*side)["width"];
                if (side->contains("height")) sprite["height"] = (*side)["height"];
                if (side->contains("border")) {
                    // Sidecars give left, bottom, right, top in pixels; the UI counts from the top.
                    const Json& b = (*side)["border"];
                    if (b.is_array() && b.size() == 4)
                        sprite["border"] = Json::array({b[0], b[3], b[2], b[1]});
                }
            }
        }
        if (package.contains("sprites") && package["sprites"].contains(key) &&
            package["sprites"][key].contains("id")) {
            sprite["id"] = package["sprites"][key]["id"];
        }
        sprites[key] = sprite;
    }
    if (package.contains("sprites")) {
        for (const auto& [key, value] : package["sprites"].items()) {
            if (!sprites.contains(key))
                context.Errors.AtKey(file.Path, "sprites." + key, "no picture " + key + ".svg");
        }
    }
    package["sprites"] = sprites;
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
                if (rest.substr(0, slash) != name) continue;
                const std::string item = rest.substr(slash + 1);
                return package["components"].contains(item) || package["sprites"].contains(item);
            }
            const std::string id = package.value("id", std::string());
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
}

void UiPackageCooker::Build(CookContext&, const SourceFile& file, engine::BundleWriter& bundle) {
    auto found = _packages.find(file.Key);
    if (found == _packages.end()) return;
    bundle.AddText(file.Key, engine::EntryType::Json, found->second.dump());
}

}  // namespace cook
