#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Bundle.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "game/frame/LogHelper.h"

namespace game {

/// A loaded bundle's main object: the bundle's key-to-entry table, and its atlas when the bundle's main
/// entry is a sprite atlas. Held by the resource cache for the run (or until the bundle is unloaded).
struct BundleMainObject {
    std::string Name;  ///< lower case: the bundle name before its first "."
    std::shared_ptr<engine::Bundle> Bundle;
    std::shared_ptr<const engine::SpriteAtlas> Atlas;
};

/// The record of a bundle loaded in this run.
struct ABInfo {
    int refCount = 0;  ///< instances made through GetGameObject
    std::shared_ptr<engine::Bundle> assetBundle;
};

/// One pending queued load. Shared by the queue and whoever asked for it.
struct AssetBundleAsyncLoad {
    using CustomEventHandler = std::function<void()>;
    std::string assetBundleName;  ///< lower case; empty for a cached entry
    bool isCached = false;        ///< the bundle was already cached when queued: no file is read
    bool fileDone = false;        ///< the engine has finished reading the file
    CustomEventHandler onComplete;
};

/// Loads bundles (at once, or queued and completed one a frame), caches each bundle's main object, and
/// hands out pooled instances of the prefabs a bundle lists, named "asset@bundle".
///
/// One per run, on an object of the first scene; `Instance()` is the last one made while it lives. Names
/// of bundles and assets are lower-cased for every lookup. Main thread only.
class ResourcesService final : public engine::Component {
public:
    using Object = engine::Handle<engine::GameObject>;

    ResourcesService();
    ~ResourcesService() override;
    static ResourcesService* Instance();

    /// True when no queued load is pending; start-up and scene switches wait for it.
    static bool asyncLoadCompleted;

    void LoadBundle(const std::string& assetBundleName);
    std::shared_ptr<AssetBundleAsyncLoad> LoadBundleAsync(const std::string& assetBundleName);
    bool IsABLoaded(const std::string& assetBundleName) const;
    void AddResource(const std::string& bundleName, const std::string& assetName,
                     std::shared_ptr<BundleMainObject> resource);
    /// The cached object; throws "not found asset: bundle asset" when the bundle is not loaded or the name
    /// is not its main object. An empty asset name means the main object.
    std::shared_ptr<BundleMainObject> GetAsset(const std::string& bundleName,
                                               const std::string& assetName = {}) const;
    /// An entry of the bundle's table as a T (JSON, a table, a mesh, an atlas...); logs
    /// "asset not in bundle" and gives null when the key is absent or of another type.
    template <typename T>
    std::shared_ptr<const T> GetAsset(const std::string& assetName, const std::string& assetBundleName) const;
    /// Whether the bundle's table lists a prefab under `assetName`; logs as GetAsset<T> when not.
    bool HasPrefab(const std::string& assetName, const std::string& assetBundleName) const;
    /// Every key of the bundle's table, in the order the cook wrote them.
    std::vector<std::string> GetAllAsset(const std::string& assetBundleName) const;

    Object GetObjFromBundlePool(const std::string& assetName, const std::string& assetsBundleName,
                                std::optional<engine::Vec3> position = std::nullopt);
    /// A pooled instance of the bundle's main prefab; the pool is named by the bundle name as passed.
    Object GetObjFromPool(const std::string& assetsBundleName);
    /// A pooled instance of the built-in resource at `path`, pool "name@path", under the persistent root.
    Object GetObjFromResourcesPool(const std::string& name, const std::string& path);
    /// A new, unpooled instance of the prefab `assetName` under `parent` (at the active scene's root when
    /// null); counts a reference on the bundle.
    Object GetGameObject(const std::string& assetBundleName, const std::string& assetName,
                         engine::Transform* parent = nullptr);
    /// A new instance of the bundle's main prefab, with the same count.
    Object GetGameObject(const std::string& assetBundle);
    /// Drops one reference to the bundle; at none left, unloads that bundle alone and forgets its cache.
    void UnloadBundle(const std::string& assetBundleName);

    const std::map<std::string, ABInfo>& abInfos() const { return _abInfos; }
    size_t PendingLoads() const { return _asyncLoadAsset.size(); }

private:
    void Update() override;
    void Loaded(const std::string& name, const std::shared_ptr<engine::Bundle>& bundle);
    Object Make(const std::string& bundle, const std::string& key, engine::Transform* parent);
    Object FromPool(const std::string& poolName, const std::string& bundle, const std::string& key,
                    std::optional<engine::Vec3> position);
    Object Counted(const std::string& assetBundleName, Object made);
    template <typename T>
    static std::shared_ptr<const T> Entry(engine::Bundle& bundle, const std::string& key);

    std::map<std::string, std::map<std::string, std::shared_ptr<BundleMainObject>>> _resourceCache;
    std::vector<std::pair<std::string, std::shared_ptr<AssetBundleAsyncLoad>>> _asyncLoadAsset;
    std::map<std::string, ABInfo> _abInfos;
};

template <typename T>
std::shared_ptr<const T> ResourcesService::Entry(engine::Bundle& bundle, const std::string& key) {
    if constexpr (std::is_same_v<T, engine::MeshData>)
        return bundle.GetMesh(key);
    else if constexpr (std::is_same_v<T, engine::SkeletonData>)
        return bundle.GetSkeleton(key);
    else if constexpr (std::is_same_v<T, engine::ImageData>)
        return bundle.GetImage(key);
    else if constexpr (std::is_same_v<T, engine::SpriteAtlas>)
        return bundle.GetAtlas(key);
    else if constexpr (std::is_same_v<T, engine::FontFace>)
        return bundle.GetFont(key);
    else if constexpr (std::is_same_v<T, std::string>)
        return bundle.GetShader(key);
    else if constexpr (std::is_same_v<T, std::vector<uint8_t>>)
        return bundle.GetBytes(key);
    else {
        // JSON documents, prefabs and tables
        auto json = bundle.GetJson(key);
        return json ? json : bundle.GetTable(key);
    }
}

template <typename T>
std::shared_ptr<const T> ResourcesService::GetAsset(const std::string& assetName,
                                                    const std::string& assetBundleName) const {
    auto main = GetAsset(assetBundleName);
    std::shared_ptr<const T> found = main->Bundle ? Entry<T>(*main->Bundle, assetName) : nullptr;
    if (!found) LogHelper::LogError(assetName + " not in " + assetBundleName);
    return found;
}

}  // namespace game
