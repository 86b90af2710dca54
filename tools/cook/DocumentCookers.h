#pragma once

#include <map>

#include "tools/cook/CookContext.h"

namespace cook {

/// Prefabs (`*.prefab.json`) and scenes (`*.scene.json`, `{"objects": [node, ...]}`): JSON nodes checked by
/// the prefab layer, with every component field that refers to something checked against the run's names.
/// Prefab keys are declared as "prefab" and "effect" names, both "Bundle/Key" and the bare key.
class NodeCooker final : public Cooker {
public:
    void Reset() override { ForgetPrefabs(); }
    explicit NodeCooker(bool scene) : _scene(scene) {}
    void Scan(CookContext& context, const SourceFile& file) override;
    void Check(CookContext& context, const SourceFile& file) override;
    void Build(CookContext& context, const SourceFile& file, engine::BundleWriter& bundle) override;

    /// The prefab a nested reference names while `bundle` is being checked; null when none.
    static const Json* Resolve(const std::string& reference, const std::string& bundle);
    static void ForgetPrefabs();

private:
    void CheckNode(CookContext& context, const SourceFile& file, const Json& node, const std::string& at);
    void CheckComponents(CookContext& context, const SourceFile& file, const Json& node,
                         const std::string& at);

    bool _scene;
};

/// Materials (`*.material.json`): {"shader": name, "properties": {name: number, [numbers], "#RRGGBB" or a
/// texture key}, "keywords": [names], "renderQueue": number}. The shader must be one of `content/shaders`.
class MaterialCooker final : public Cooker {
public:
    void Scan(CookContext& context, const SourceFile& file) override;
    void Check(CookContext& context, const SourceFile& file) override;
    void Build(CookContext& context, const SourceFile& file, engine::BundleWriter& bundle) override;
};

/// Fonts (`*.font.json`): {"family": name, "weight": a style name such as "Bold", "face": index}, found
/// through fontconfig on the cooking machine; the entry records the file and face found.
class FontCooker final : public Cooker {
public:
    void Reset() override { _found.clear(); }
    void Scan(CookContext& context, const SourceFile& file) override;
    void Build(CookContext& context, const SourceFile& file, engine::BundleWriter& bundle) override;

private:
    std::map<std::filesystem::path, Json> _found;
};

/// Shader sources, copied as text under their file name; declared as "shader" names with and without the
/// extension.
class ShaderCooker final : public Cooker {
public:
    void Scan(CookContext& context, const SourceFile& file) override;
    void Build(CookContext& context, const SourceFile& file, engine::BundleWriter& bundle) override;
};

/// Reports keys of `object` outside `allowed`, naming each by `at` + key.
void CheckKeys(CookContext& context, const std::filesystem::path& file, const Json& object,
               const std::vector<std::string>& allowed, const std::string& at = "");

}  // namespace cook
