// Instantiation lives apart from the rest of the service so that programs that only read bundles (the cook's
// tests, tools) do not pull in the scene.
#include <nlohmann/json.hpp>

#include "engine/assets/AssetService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"

namespace engine {
namespace {

/// The bundle whose prefab is being made, for bare nested keys; only set during Instantiate.
std::string& CurrentBundle() {
    static std::string bundle;
    return bundle;
}

}  // namespace

const nlohmann::ordered_json* AssetService::ResolvePrefab(const std::string& reference,
                                                          std::string_view within) {
    std::string bundle(within), key = reference;
    if (const size_t slash = reference.find('/'); slash != std::string::npos) {
        const std::string head = reference.substr(0, slash);
        // "Bundle/key" names another bundle; a key with folders inside this bundle stays as it is.
        if (IsLoaded(head) || std::filesystem::exists(DataFolder() / BundleFormat::FileName(head))) {
            bundle = head;
            key = reference.substr(slash + 1);
        }
    }
    auto document = GetJson(bundle, key);
    // The bundle's cache keeps the document alive while the bundle is loaded.
    return document.get();
}

Handle<GameObject> AssetService::Instantiate(std::string_view bundle, const std::string& key, Scene& scene,
                                             Transform* parent) {
    auto document = GetJson(bundle, key);
    if (!document) return {};
    // Nested instantiation (a component that makes a prefab while being made) restores the outer bundle.
    struct Restore {
        std::string Previous = CurrentBundle();
        ~Restore() { CurrentBundle() = Previous; }
    } restore;
    CurrentBundle() = std::string(bundle);
    Prefab::SetResolver(
        [](const std::string& reference) { return ResolvePrefab(reference, CurrentBundle()); });
    return Handle<GameObject>(Prefab::Instantiate(*document, scene, parent));
}

}  // namespace engine
