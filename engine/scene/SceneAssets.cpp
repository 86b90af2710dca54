/*
 * Turns "bundle/key" references into GPU meshes, textures and materials, and plugs those lookups,
 * a shader source and a scene loader into the rest of the engine. Each lookup splits its
 * reference, asks AssetService for the cooked data and gives null when either step fails. Building
 * a material also calls TextureOf for its texture properties and SceneRenderer for its shaders.
 * The caches are function statics without a lock, so the lookups belong on one thread.
 */
#include "engine/scene/SceneAssets.h"

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetService.h"
#include "engine/assets/Bundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture.h"
#include "engine/scene/Renderers.h"
#include "engine/scene/SceneRenderer.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

/// "Bundle/key/with/slashes" into the bundle and the key inside it.
bool Split(const std::string& reference, std::string& bundle, std::string& key) {
    if (AssetService::SplitReference(reference, bundle, key)) return true;
    Log::Warning("asset reference {} names no bundle", reference);
    return false;
}

// The cache holds weak pointers: users of one reference share a texture while somebody keeps it,
// and it is loaded anew after the last one lets go. A failed load leaves an empty entry that
// cannot lock, so the next request asks the service again.
std::shared_ptr<Texture> TextureOf(const std::string& reference) {
    static std::map<std::string, std::weak_ptr<Texture>> cache;
    if (auto cached = cache[reference].lock()) return cached;
    std::string bundle, key;
    if (!Split(reference, bundle, key)) return nullptr;
    auto image = AssetService::GetImage(bundle, key);
    if (!image) return nullptr;
    auto texture = Texture::FromImage(*image);
    cache[reference] = texture;
    return texture;
}

// A name that matches none of these, misspelt or differently cased, draws opaque.
BlendMode BlendOf(const std::string& name) {
    if (name == "alpha") return BlendMode::Alpha;
    if (name == "premultiplied") return BlendMode::Premultiplied;
    if (name == "additive") return BlendMode::Additive;
    return BlendMode::Opaque;
}

std::shared_ptr<Material> MaterialOf(const std::string& reference) {
    // Materials are shared by every renderer that names them, as content means them to be.
    static std::map<std::string, std::shared_ptr<Material>> cache;
    // Unlike textures and meshes, materials are held strongly and stay until the program ends. A
    // change made through one renderer's pointer therefore shows on all that share the reference.
    // Failures return before the store below, so they are tried again.
    if (auto found = cache.find(reference); found != cache.end()) return found->second;
    std::string bundle, key;
    if (!Split(reference, bundle, key)) return nullptr;
    auto document = AssetService::GetJson(bundle, key);
    if (!document) return nullptr;
    std::shared_ptr<Material> material;
    try {
        std::string shader = document->value("shader", std::string("Toon"));
        // The shader may be named with or without its extension: "Toon.shader" loses its last 7
        // characters and becomes "Toon".
        if (shader.ends_with(".shader")) shader = shader.substr(0, shader.size() - 7);
        material = std::make_shared<Material>(SceneRenderer::Get().Shaders(), shader);
    } catch (const std::exception& error) {
        Log::Warning("material {}: {}", reference, error.what());
        return nullptr;
    }
    // Blend has to be set before depth write, whose default is read back from it.
    material->SetBlend(BlendOf(document->value("blend", std::string("opaque"))));
    const std::string cull = document->value("cull", std::string("back"));
    material->SetCull(cull == "off" ? CullMode::Off : cull == "front" ? CullMode::Front : CullMode::Back);
    // Without an explicit value only opaque materials write depth; a blended one would otherwise
    // hide what is drawn behind it later.
    material->SetDepthWrite(document->value("depthWrite", material->Blend() == BlendMode::Opaque));
    material->SetDepthTest(document->value("depthTest", true));
    if (document->contains("renderQueue")) material->SetQueue((*document)["renderQueue"].get<int>());
    if (document->contains("keywords")) {
        for (const Json& keyword : (*document)["keywords"])
            material->SetKeyword(keyword.get<std::string>(), true);
    }
    if (document->contains("properties")) {
        for (const auto& [name, value] : (*document)["properties"].items()) {
            if (value.is_number()) {
                material->SetFloat(name, value.get<float>());
            } else if (value.is_array()) {
                // Short arrays keep these defaults for the rest: [0.5, 0.2] becomes (0.5, 0.2, 0,
                // 1). Elements past the fourth are ignored.
                Vec4 v(0, 0, 0, 1);
                for (size_t i = 0; i < value.size() && i < 4; ++i)
                    v[static_cast<int>(i)] = value[i].get<float>();
                material->SetVector(name, v);
            } else if (value.is_string() && value.get<std::string>().rfind('#', 0) == 0) {
                const std::string hex = value.get<std::string>();
                // Nine characters mean "#RRGGBBAA": "#FF800040" parses to 0xFF800040, the shift
                // leaves the colour 0xFF8000, and the low byte 0x40 gives an alpha of 64/255,
                // about 0.25. Other lengths are passed on whole as the colour.
                const unsigned long rgb = std::strtoul(hex.c_str() + 1, nullptr, 16);
                material->SetColor(
                    name, hex.size() == 9 ? Color::Hex(static_cast<unsigned>(rgb >> 8), (rgb & 0xFF) / 255.0f)
                                          : Color::Hex(static_cast<unsigned>(rgb)));
            } else if (value.is_string()) {
                // A string without a leading '#' is a texture reference; if it cannot be loaded,
                // the property is left unset and the material is still built.
                if (auto texture = TextureOf(value.get<std::string>())) material->SetTexture(name, texture);
            }
        }
    }
    cache[reference] = material;
    return material;
}

// Cached weakly like the textures, so the GPU copy goes when its last holder does.
std::shared_ptr<GpuMesh> MeshOf(const std::string& reference) {
    static std::map<std::string, std::weak_ptr<GpuMesh>> cache;
    if (auto cached = cache[reference].lock()) return cached;
    std::string bundle, key;
    if (!Split(reference, bundle, key)) return nullptr;
    auto data = AssetService::GetMesh(bundle, key);
    if (!data) return nullptr;
    auto mesh = std::make_shared<GpuMesh>(*data);
    cache[reference] = mesh;
    return mesh;
}

// Keeps no cache of its own; each call goes to the asset service.
std::shared_ptr<const MeshData> MeshDataOf(const std::string& reference) {
    std::string bundle, key;
    if (!Split(reference, bundle, key)) return nullptr;
    return AssetService::GetMesh(bundle, key);
}

}  // namespace

void InstallSceneAssets() {
    RenderAssets& assets = RenderAssets::Get();
    assets.MeshOf = MeshOf;
    assets.MeshDataOf = MeshDataOf;
    assets.MaterialOf = MaterialOf;
    assets.TextureOf = TextureOf;
    // With the variable set, no library is installed here; SceneRenderer::Shaders() then builds
    // one from that folder on first use.
    const char* folder = std::getenv("NORVANE_SHADER_DIR");
    if (folder == nullptr || *folder == '\0') {
        auto library = std::make_unique<ShaderLibrary>(
            [](const std::string& file) -> std::optional<std::string> {
                auto text = AssetService::GetShader("shaders", file);
                if (!text) return std::nullopt;
                return *text;
            },
            [] {
                auto bundle = AssetService::LoadBundle("shaders");
                return bundle ? bundle->Keys() : std::vector<std::string>{};
            });
        SceneRenderer::Get().SetShaderLibrary(std::move(library));
    }
    Runtime::Get().SetSceneSource([](const std::string& name, Scene& into) {
        // An unknown scene reports false before anything is added to the target scene.
        auto scene = AssetService::GetJson("scenes", name);
        if (!scene) return false;
        // The resolver must be in place before the first Instantiate, since nodes may refer to
        // other prefabs.
        Prefab::SetResolver(
            [](const std::string& key) { return AssetService::ResolvePrefab(key, "scenes"); });
        if (scene->contains("objects")) {
            for (const Json& node : (*scene)["objects"])
                Prefab::Instantiate(node, into);
        }
        return true;
    });
}

}  // namespace engine
