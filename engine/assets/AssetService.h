#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Bundle.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

/// The process-wide store of loaded bundles and the way everything else reaches cooked content.
///
/// Bundle names are case-insensitive: each is lower-cased and read from `<DataFolder>/<name>`. Loaded
/// bundles stay until `Unload`; the objects handed out are shared, so they outlive an unload for whoever
/// holds them. Queued loads read their file in the background and complete on the main thread, at most one
/// in each `Update()`, in the order they were asked for. A getter naming a bundle that is not loaded loads it
/// at once; a missing bundle or key logs one warning naming it and gives null. Main thread only.
class AssetService {
public:
    /// Called with whether the bundle is now loaded.
    using Completion = std::function<void(bool loaded)>;

    /// Where bundle files are read; `<folder of the executable>/data` unless set (tests set a temp folder).
    static std::filesystem::path DataFolder();
    static void SetDataFolder(std::filesystem::path folder);

    /// "Bundle/key/with/slashes" into the bundle and the key inside it; false when there is no bundle or no
    /// key. Content names assets of other bundles this way.
    static bool SplitReference(const std::string& reference, std::string& bundle, std::string& key);

    /// Loads now (a no-op when loaded). A missing or damaged file logs an error and gives null, since
    /// start-up cannot go on without it.
    static std::shared_ptr<Bundle> LoadBundle(std::string_view name);
    /// Queues a load. Asking again for a bundle already queued adds the completion to the same entry; a
    /// bundle already loaded completes on the next Update without reading anything.
    static void LoadBundleAsync(std::string_view name, Completion completion = {});
    /// Completes the first queued load, if any; the frame calls it once.
    static void Update();
    static size_t PendingCount();
    static bool IsLoaded(std::string_view name);
    /// Drops that bundle and every cached object taken from it; others are untouched.
    static void Unload(std::string_view name);
    /// The loaded bundle or null; never loads.
    static std::shared_ptr<Bundle> Find(std::string_view name);

    static std::shared_ptr<const nlohmann::ordered_json> GetJson(std::string_view bundle,
                                                                 const std::string& key);
    static std::shared_ptr<const nlohmann::ordered_json> GetTable(std::string_view bundle,
                                                                  const std::string& key);
    static std::shared_ptr<const MeshData> GetMesh(std::string_view bundle, const std::string& key);
    static std::shared_ptr<const SkeletonData> GetSkeleton(std::string_view bundle, const std::string& key);
    static std::shared_ptr<const ImageData> GetImage(std::string_view bundle, const std::string& key);
    static std::shared_ptr<const SpriteAtlas> GetAtlas(std::string_view bundle, const std::string& key);
    static std::shared_ptr<const FontFace> GetFont(std::string_view bundle, const std::string& key);
    static std::shared_ptr<const std::string> GetShader(std::string_view bundle, const std::string& key);
    static std::shared_ptr<const std::vector<uint8_t>> GetBytes(std::string_view bundle,
                                                                const std::string& key);
    /// A sprite of an atlas, cached by bundle, atlas and sprite name. A sprite the atlas lacks warns too.
    static std::shared_ptr<const Sprite> GetSprite(std::string_view bundle, const std::string& atlas,
                                                   const std::string& sprite);

    /// Makes the prefab `key` of `bundle` in `scene` under `parent`. Nested prefabs are named
    /// "bundle/key", or just "key" inside the same bundle. An empty handle (and a warning) when missing.
    static Handle<GameObject> Instantiate(std::string_view bundle, const std::string& key, Scene& scene,
                                          Transform* parent = nullptr);
    /// The prefab document a nested reference names, as the prefab layer's resolver; `within` is the bundle
    /// a bare key belongs to. Null when there is none.
    static const nlohmann::ordered_json* ResolvePrefab(const std::string& reference, std::string_view within);

private:
    template <typename T, typename Get>
    static std::shared_ptr<const T> Lookup(std::string_view bundle, const std::string& key, const char* what,
                                           Get get);
};

}  // namespace engine
