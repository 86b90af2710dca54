/*
 * Keeps the run's loaded bundles and makes instances of their prefabs, pooled or counted. A bundle
 * arrives through LoadBundle at once, or through LoadBundleAsync and a later Update, and both ways
 * end in Loaded, which fills the main-object cache and the bundle records together. Lookups go
 * through GetAsset, which throws when the bundle is not cached, so loading comes first; only the
 * pooled getters load a bundle themselves. GetGameObject adds to the bundle's count and
 * UnloadBundle takes from it, clearing both maps when none is left.
 */
#include "game/frame/assets/ResourcesService.h"

#include <stdexcept>

#include "engine/assets/AssetService.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/frame/Define.h"
#include "game/frame/assets/AltasServices.h"
#include "game/frame/assets/AssetsBundles.h"
#include "game/frame/assets/ObjectPoolHelper.h"
#include "game/frame/assets/ResourcesHelper.h"

namespace game {

namespace {

engine::Handle<ResourcesService> instance;

}  // namespace

// Starts true because nothing is queued yet; it is static, so it can be read before a service
// exists.
bool ResourcesService::asyncLoadCompleted = true;

// A later service replaces the earlier one as the instance.
ResourcesService::ResourcesService() {
    instance = engine::Handle<ResourcesService>(this);
}

ResourcesService::~ResourcesService() = default;

ResourcesService* ResourcesService::Instance() {
    return instance.Get();
}

// A bundle that failed to load leaves no record, so the next call tries the file again.
void ResourcesService::LoadBundle(const std::string& assetBundleName) {
    const std::string name = ToLowerName(assetBundleName);
    if (_abInfos.count(name) != 0) return;
    // The engine reads the whole file into memory and closes it, and keeps the decoded entries with the
    // bundle; there is no open file to release afterwards, so the bundle stays whole for the run.
    Loaded(name, engine::AssetService::LoadBundle(name));
}

// Writes both maps that must stay in step: the cache serves GetAsset, and the record serves
// IsABLoaded and the reference count.
void ResourcesService::Loaded(const std::string& name, const std::shared_ptr<engine::Bundle>& bundle) {
    if (!bundle) return;  // the engine has logged the missing or damaged file
    auto main = std::make_shared<BundleMainObject>();
    main->Name = MainObjectName(name);
    main->Bundle = bundle;
    for (const std::string& key : bundle->Keys()) {
        // The key keeps its own spelling while the main name is lower case, so a bundle
        // "heroes.ab" finds its atlas under a key "Heroes". The type test passes over a prefab of
        // the same name.
        if (ToLowerName(key) == main->Name && bundle->TypeOf(key) == engine::EntryType::Atlas) {
            main->Atlas = bundle->GetAtlas(key);
        }
    }
    AddResource(name, main->Name, main);
    // A new record starts at count 0; one that already exists is kept with its count.
    _abInfos.try_emplace(name, ABInfo{0, bundle});
}

// Asking again for a bundle still in the queue returns the same entry, so those callers share one
// onComplete.
std::shared_ptr<AssetBundleAsyncLoad> ResourcesService::LoadBundleAsync(const std::string& assetBundleName) {
    const std::string name = ToLowerName(assetBundleName);
    for (const auto& [queued, entry] : _asyncLoadAsset) {
        if (queued == name) return entry;
    }
    auto entry = std::make_shared<AssetBundleAsyncLoad>();
    // A cached bundle still goes through the queue, so onComplete runs from a later Update, after
    // the caller has had the chance to set it.
    if (_resourceCache.count(name) != 0) {
        entry->isCached = true;
        _asyncLoadAsset.emplace_back(name, entry);
        return entry;
    }
    entry->assetBundleName = name;
    // Held weakly so that the engine's callback does not keep the entry alive; if the queue and
    // the callers have let go of it, nothing is written.
    std::weak_ptr<AssetBundleAsyncLoad> weak = entry;
    // The success flag is ignored: a failed read also marks the file done, so it cannot block the
    // queue. onComplete therefore does not prove success; IsABLoaded does.
    engine::AssetService::LoadBundleAsync(name, [weak](bool) {
        if (auto live = weak.lock()) live->fileDone = true;
    });
    _asyncLoadAsset.emplace_back(name, entry);
    asyncLoadCompleted = false;
    return entry;
}

// Finishes the first entry that is ready, not strictly the oldest: with "a" still reading and "b"
// done, "b" completes this frame and "a" keeps its place.
void ResourcesService::Update() {
    for (size_t i = 0; i < _asyncLoadAsset.size(); ++i) {
        // Copied out of the queue, not referenced, because the erase below destroys the element
        // while both values are still needed.
        auto [name, entry] = _asyncLoadAsset[i];
        if (!entry->isCached && !entry->fileDone) continue;
        _asyncLoadAsset.erase(_asyncLoadAsset.begin() + static_cast<std::ptrdiff_t>(i));
        // LoadBundle may have loaded the same bundle while this one waited; its cached object is
        // then left in place.
        if (!entry->isCached && _resourceCache.count(name) == 0) {
            Loaded(name, engine::AssetService::Find(name));
        }
        // Runs after the erase, so the callback may queue further loads, even of the same bundle,
        // without finding this finished entry.
        if (entry->onComplete) entry->onComplete();
        // Worked out after the callback so that loads it queued are counted as pending.
        asyncLoadCompleted = _asyncLoadAsset.empty();
        return;  // one a frame: completing a load also decodes its main object
    }
}

bool ResourcesService::IsABLoaded(const std::string& assetBundleName) const {
    return _abInfos.count(ToLowerName(assetBundleName)) != 0;
}

// Both names are lower-cased as in GetAsset, or the lookup would miss. An object already stored
// under them is replaced.
void ResourcesService::AddResource(const std::string& bundleName, const std::string& assetName,
                                   std::shared_ptr<BundleMainObject> resource) {
    _resourceCache[ToLowerName(bundleName)][ToLowerName(assetName)] = std::move(resource);
}

// Searches only what AddResource has stored, not the bundle's own table; entries of the table are
// reached through the main object's Bundle.
std::shared_ptr<BundleMainObject> ResourcesService::GetAsset(const std::string& bundleName,
                                                             const std::string& assetName) const {
    const std::string bundle = ToLowerName(bundleName);
    const std::string asset = assetName.empty() ? MainObjectName(bundle) : ToLowerName(assetName);
    if (auto cached = _resourceCache.find(bundle); cached != _resourceCache.end()) {
        if (auto found = cached->second.find(asset); found != cached->second.end()) return found->second;
    }
    throw std::runtime_error("not found asset: " + bundle + " " + asset);
}

// Throws, through GetAsset, when the bundle is not loaded; false means the bundle is there but has
// no JSON entry under this key. The key is passed on as given, without lower-casing.
bool ResourcesService::HasPrefab(const std::string& assetName, const std::string& assetBundleName) const {
    auto main = GetAsset(assetBundleName);
    const bool found = main->Bundle && main->Bundle->TypeOf(assetName) == engine::EntryType::Json;
    if (!found) LogHelper::LogError(assetName + " not in " + assetBundleName);
    return found;
}

std::vector<std::string> ResourcesService::GetAllAsset(const std::string& assetBundleName) const {
    auto main = GetAsset(assetBundleName);
    return main->Bundle ? main->Bundle->Keys() : std::vector<std::string>();
}

// An empty result from the pool means it is not registered yet, so the bundle is loaded if needed,
// the prefab checked and the pool added. Later calls get their instance from the pool directly. A
// bundle that cannot be loaded throws from HasPrefab, while a missing prefab gives an empty
// handle. Pooled instances add nothing to the bundle's reference count.
ResourcesService::Object ResourcesService::FromPool(const std::string& poolName, const std::string& bundle,
                                                    const std::string& key,
                                                    std::optional<engine::Vec3> position) {
    auto& pools = ObjectPoolHelper::Instance();
    Object made = pools.NotSafePop(poolName, position);
    if (!made) {
        if (!IsABLoaded(bundle)) LoadBundle(bundle);
        if (!HasPrefab(key, bundle)) return {};
        auto prefab = PoolTemplate::FromBundle(ToLowerName(bundle), key);
        pools.AddPool(prefab, poolName);
        made = pools.GetGameObject(prefab, poolName, position);
        if (!made) return {};
    }
    // Push finds the pool by the object's name, so the name is set again on every instance handed
    // out.
    made->SetName(poolName);
    // Takes a reused instance out from under the pool root, where parked ones wait.
    made->GetTransform().SetParent(&Define::Root().GetTransform(), true);
    return made;
}

// The pool name keeps the case it was passed in: "Hero@Units" and "Hero@units" are separate pools
// over the same bundle.
ResourcesService::Object ResourcesService::GetObjFromBundlePool(const std::string& assetName,
                                                                const std::string& assetsBundleName,
                                                                std::optional<engine::Vec3> position) {
    return FromPool(assetName + "@" + assetsBundleName, assetsBundleName, assetName, position);
}

// `name` only labels the pool; the prefab is found by `path`. "Glow" with "Effects/Glow" uses pool
// "Glow@Effects/Glow" and key "Effects/Glow".
ResourcesService::Object ResourcesService::GetObjFromResourcesPool(const std::string& name,
                                                                   const std::string& path) {
    return FromPool(name + "@" + path, ResourcesHelper::BuiltInBundle, path, std::nullopt);
}

ResourcesService::Object ResourcesService::GetObjFromPool(const std::string& assetsBundleName) {
    return FromPool(assetsBundleName, assetsBundleName, MainObjectName(assetsBundleName), std::nullopt);
}

// A given parent decides the scene, so that the instance lives where its parent does. The bundle
// name is lower-cased to match the name it was loaded under.
ResourcesService::Object ResourcesService::Make(const std::string& bundle, const std::string& key,
                                                engine::Transform* parent) {
    engine::Scene& scene =
        parent != nullptr ? parent->Owner().GetScene() : engine::Runtime::Get().ActiveScene();
    return engine::AssetService::Instantiate(ToLowerName(bundle), key, scene, parent);
}

// Passes the handle through unchanged; an empty one is not counted, as there is no instance to
// balance later.
ResourcesService::Object ResourcesService::Counted(const std::string& assetBundleName, Object made) {
    // Counted under the lower-cased name, as the record is kept, so that UnloadBundle can balance it.
    if (made) {
        if (auto record = _abInfos.find(ToLowerName(assetBundleName)); record != _abInfos.end()) {
            ++record->second.refCount;
        }
    }
    return made;
}

// Does not load the bundle: one that is not loaded throws, while a key that is absent or not a
// prefab is logged and gives an empty handle.
ResourcesService::Object ResourcesService::GetGameObject(const std::string& assetBundleName,
                                                         const std::string& assetName,
                                                         engine::Transform* parent) {
    auto main = GetAsset(assetBundleName);
    if (!main->Bundle || main->Bundle->TypeOf(assetName) != engine::EntryType::Json) {
        LogHelper::LogError(assetName + " not in " + assetBundleName);
        return {};
    }
    return Counted(assetBundleName, Make(assetBundleName, assetName, parent));
}

ResourcesService::Object ResourcesService::GetGameObject(const std::string& assetBundle) {
    auto main = GetAsset(assetBundle);
    std::string key;
    if (main->Bundle) {
        for (const std::string& candidate : main->Bundle->Keys()) {
            // Recovers the key's own spelling, which Make needs: main name "heroes" matches key
            // "Heroes". If several keys differ only in case, the last one is taken.
            if (ToLowerName(candidate) == main->Name &&
                main->Bundle->TypeOf(candidate) == engine::EntryType::Json) {
                key = candidate;
            }
        }
    }
    if (key.empty()) {
        LogHelper::LogError(assetBundle + " not in find");
        return {};
    }
    return Counted(assetBundle, Make(assetBundle, key, nullptr));
}

// Does nothing for a bundle with no record, so a repeated call after unloading is harmless.
void ResourcesService::UnloadBundle(const std::string& assetBundleName) {
    const std::string name = ToLowerName(assetBundleName);
    auto record = _abInfos.find(name);
    if (record == _abInfos.end()) return;
    // A count of 2 drops to 1 and the bundle stays; 1 drops to 0 and it goes. A bundle with no
    // counted instance drops from 0 to -1 and is unloaded by the first call.
    if (--record->second.refCount > 0) return;
    // Only the named bundle goes, with its cached main object and sprites, so that a later load reads it
    // again instead of finding a stale record.
    _abInfos.erase(record);
    // Erased along with the record, otherwise GetAsset would still find the bundle and
    // LoadBundleAsync would treat it as cached. A caller holding the main object keeps that object
    // alive until it lets go.
    _resourceCache.erase(name);
    AltasServices::Instance().ForgetBundle(name);
    engine::AssetService::Unload(name);
}

}  // namespace game
