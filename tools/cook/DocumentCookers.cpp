/*
 * Cooks prefabs, scenes, materials, fonts and shader sources in phases. Scan validates a file on
 * its own and declares its names; Check, which needs every scan finished, looks up references
 * between files; Build writes the entry. JSON comes from the context's cache, so Check and Build
 * see the same expanded document that Scan saw. Prefabs also go into a map shared by all
 * NodeCooker instances, which the resolver given to the prefab layer reads, while fonts carry
 * their result from Scan to Build inside the cooker.
 */
#include "tools/cook/DocumentCookers.h"

#include "engine/render/Font.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/BundleFormat.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "tools/cook/Schema.h"

namespace cook {
namespace {

/// "bundle/key" (bundle in lower case) -> the expanded prefab, for nested prefabs; filled while scanning.
std::map<std::string, const Json*>& Prefabs() {
    // Holds plain pointers into the context's documents, or to Scan's static placeholder, so the
    // entries are usable only while that context lives. Reset empties the map.
    static std::map<std::string, const Json*> prefabs;
    return prefabs;
}

std::string Lower(std::string text) {
    return engine::BundleFormat::FileName(text);
}

// Null means the error is already reported, here or by Document. Only Scan methods call this;
// Check reads Document directly, so a file that is not an object is not reported twice.
const Json* ObjectDocument(CookContext& context, const SourceFile& file) {
    const Json* document = context.Document(file.Path);
    if (document && !document->is_object()) {
        context.Errors.AtKey(file.Path, "", "must be a JSON object");
        return nullptr;
    }
    return document;
}

}  // namespace

void CheckKeys(CookContext& context, const std::filesystem::path& file, const Json& object,
               const std::vector<std::string>& allowed, const std::string& at) {
    // Goes on after a bad key, so one run reports them all. Nested objects are not entered.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
            context.Errors.AtKey(file, at + it.key(), "unknown key");
    }
}

void NodeCooker::ForgetPrefabs() {
    Prefabs().clear();
}

// The checked file's own bundle is tried first, with the whole reference as the key; only then is
// the part before the first slash read as a bundle. From bundle "UI", "Heroes/Knight" looks for
// "ui/Heroes/Knight" and then "heroes/Knight". The key part keeps its case.
const Json* NodeCooker::Resolve(const std::string& reference, const std::string& bundle) {
    auto& prefabs = Prefabs();
    if (auto found = prefabs.find(Lower(bundle) + "/" + reference); found != prefabs.end())
        return found->second;
    const size_t slash = reference.find('/');
    if (slash == std::string::npos) return nullptr;
    auto found = prefabs.find(Lower(reference.substr(0, slash)) + reference.substr(slash));
    return found == prefabs.end() ? nullptr : found->second;
}

void NodeCooker::Scan(CookContext& context, const SourceFile& file) {
    const Json* document = ObjectDocument(context, file);
    if (!document && !_scene) {
        // A broken prefab has been reported; others that use it should not each report it again.
        static const Json placeholder = Json::object();
        document = &placeholder;
    }
    if (!document) return;
    if (_scene) {
        CheckKeys(context, file.Path, *document, {"objects"});
        if (!document->contains("objects") || !(*document)["objects"].is_array())
            context.Errors.AtKey(file.Path, "objects", "a scene needs a list of objects");
        context.Declare("scene", file.Key);
        return;
    }
    Prefabs()[Lower(file.Bundle) + "/" + file.Key] = document;
    for (const char* kind : {"prefab", "effect"}) {
        context.Declare(kind, file.Bundle + "/" + file.Key);
        context.Declare(kind, file.Key);
    }
}

void NodeCooker::CheckComponents(CookContext& context, const SourceFile& file, const Json& node,
                                 const std::string& at) {
    if (!node.is_object()) return;
    // Mixing an element with a temporary in the conditional makes a copy, which the const
    // reference keeps alive to the end of the function.
    const Json& components = node.contains("components") ? node["components"] : Json::array();
    for (size_t i = 0; components.is_array() && i < components.size(); ++i) {
        const Json& c = components[i];
        // Malformed entries and unknown classes are passed over without an error here; CheckNode
        // runs Prefab::Check before this walk.
        if (!c.is_object() || !c.contains("class") || !c["class"].is_string()) continue;
        // The instance serves only to list the fields of its class.
        auto component = engine::ClassRegistry::MakeComponent(c["class"].get<std::string>());
        if (!component) continue;
        auto fields = FieldsOf([&](engine::FieldVisitor& v) { component->Fields(v); });
        CheckReferences(context, {file.Path, 0, at + "components[" + std::to_string(i) + "]"}, fields, c);
    }
    const Json& children = node.contains("children") ? node["children"] : Json::array();
    // `at` is empty or ends in a dot, so the keys join up: from "objects[2]." a child's component
    // is reported as "objects[2].children[1].components[0]".
    for (size_t i = 0; children.is_array() && i < children.size(); ++i)
        CheckComponents(context, file, children[i], at + "children[" + std::to_string(i) + "].");
}

void NodeCooker::CheckNode(CookContext& context, const SourceFile& file, const Json& node,
                           const std::string& at) {
    if (!node.is_object()) {
        // Cuts the joining dot: "objects[3]." is reported as "objects[3]".
        context.Errors.AtKey(file.Path, at.empty() ? "" : at.substr(0, at.size() - 1),
                             "a node must be an object");
        return;
    }
    for (const auto& issue : engine::Prefab::Check(node))
        context.Errors.AtKey(file.Path, at + issue.Key, issue.Message);
    // Component fields that name tables, texts or assets; the prefab layer checks everything else.
    CheckComponents(context, file, node, at);
}

void NodeCooker::Check(CookContext& context, const SourceFile& file) {
    const Json* document = context.Document(file.Path);
    if (!document || !document->is_object()) return;
    const std::string bundle = file.Bundle;
    // Set again for each file, because references are tried in the bundle of the file being
    // checked first. The lambda owns a copy of the name, since it stays installed after this call
    // returns.
    engine::Prefab::SetResolver([bundle](const std::string& key) { return Resolve(key, bundle); });
    if (!_scene) {
        CheckNode(context, file, *document, "");
        return;
    }
    const Json& objects = document->contains("objects") ? (*document)["objects"] : Json::array();
    for (size_t i = 0; objects.is_array() && i < objects.size(); ++i)
        CheckNode(context, file, objects[i], "objects[" + std::to_string(i) + "].");
}

void NodeCooker::Build(CookContext& context, const SourceFile& file, engine::BundleWriter& bundle) {
    // The dump is of the expanded document: templates are merged in and comments from the source
    // are gone.
    if (const Json* document = context.Document(file.Path))
        bundle.AddText(file.Key, engine::EntryType::Json, document->dump());
}

void MaterialCooker::Scan(CookContext& context, const SourceFile& file) {
    const Json* document = ObjectDocument(context, file);
    if (!document) return;
    CheckKeys(
        context, file.Path, *document,
        {"shader", "properties", "keywords", "renderQueue", "blend", "cull", "depthWrite", "depthTest"});
    if (!document->contains("shader") || !(*document)["shader"].is_string())
        context.Errors.AtKey(file.Path, "shader", "a material needs the name of its shader");
    if (document->contains("properties") && !(*document)["properties"].is_object())
        context.Errors.AtKey(file.Path, "properties", "must be an object of property values");
    if (document->contains("keywords") && !(*document)["keywords"].is_array())
        context.Errors.AtKey(file.Path, "keywords", "must be a list of names");
    // Reached even after the errors above, so that references to this material are not reported as
    // well.
    context.Declare("material", file.Bundle + "/" + file.Key);
    context.Declare("material", file.Key);
}

void MaterialCooker::Check(CookContext& context, const SourceFile& file) {
    const Json* document = context.Document(file.Path);
    if (!document || !document->is_object() || !document->contains("shader")) return;
    const Json& shader = (*document)["shader"];
    // While no shader is declared the kind is unchecked and any name passes. The lookup waits for
    // Check because shader files may be scanned after the material.
    if (shader.is_string() && context.Checks("shader") && !context.Knows("shader", shader.get<std::string>()))
        context.Errors.AtKey(file.Path, "shader", "no shader \"" + shader.get<std::string>() + "\"");
}

void MaterialCooker::Build(CookContext& context, const SourceFile& file, engine::BundleWriter& bundle) {
    if (const Json* document = context.Document(file.Path))
        bundle.AddText(file.Key, engine::EntryType::Json, document->dump());
}

void FontCooker::Scan(CookContext& context, const SourceFile& file) {
    const Json* document = ObjectDocument(context, file);
    if (!document) return;
    // "style" is taken by named styles, so the font's own style is called its weight.
    CheckKeys(context, file.Path, *document, {"family", "weight", "face"});
    if (!document->contains("family") || !(*document)["family"].is_string()) {
        context.Errors.AtKey(file.Path, "family", "a font needs the name of its family");
        return;
    }
    const std::string family = (*document)["family"].get<std::string>();
    const std::string style = document->value("weight", "Regular");
    try {
        const engine::Font::FaceFile face = engine::Font::Find(family, style);
        // An explicit "face" overrides the index found. The name is declared only once Find has
        // succeeded, as a failure throws past that line.
        _found[file.Path] =
            Json{{"family", family}, {"path", face.Path}, {"face", document->value("face", face.Index)}};
        context.Declare("font", file.Key);
    } catch (const engine::FontError&) {
        context.Errors.AtKey(file.Path, "family", "no installed font of the family \"" + family + "\"");
    }
}

// Reads what Scan stored under the same path, so both must run on one instance with no Reset
// between them.
void FontCooker::Build(CookContext&, const SourceFile& file, engine::BundleWriter& bundle) {
    bundle.AddText(file.Key, engine::EntryType::Font, _found[file.Path].dump());
}

void ShaderCooker::Scan(CookContext& context, const SourceFile& file) {
    context.Declare("shader", file.Key);
    // Drops only the last extension: "fx/glow.frag" is also known as "fx/glow", a name that
    // "fx/glow.vert" would share.
    context.Declare("shader", std::filesystem::path(file.Key).replace_extension().generic_string());
}

void ShaderCooker::Build(CookContext&, const SourceFile& file, engine::BundleWriter& bundle) {
    // Binary mode keeps the line endings of the source as they are.
    std::ifstream in(file.Path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    bundle.AddText(file.Key, engine::EntryType::Shader, text.str());
}

}  // namespace cook
