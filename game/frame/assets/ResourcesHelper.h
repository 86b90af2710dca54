#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/frame/assets/AssetsBundles.h"

namespace engine {
class AudioClip;
class Component;
class Transform;
}  // namespace engine

namespace game {

/// Small operations over the game's built-in resources, and a download of pictures and sounds that keeps a
/// copy of each file in the cache folder.
///
/// Built-in resources are the entries of the packaged bundle "resources", addressed by path ("Effects/Glow").
/// The download callbacks are kept in the static fields until the next download of the same kind replaces
/// them. Main thread only.
class ResourcesHelper {
public:
    static constexpr const char* BuiltInBundle = "resources";

    using TextureCallback = std::function<void(std::shared_ptr<const engine::ImageData>)>;
    using SpriteCallback = std::function<void(std::shared_ptr<const engine::Sprite>)>;
    using ClipCallback = std::function<void(std::shared_ptr<engine::AudioClip>)>;
    using BytesCallback = std::function<void(const std::vector<uint8_t>&)>;

    static TextureCallback textureCacheEvent;
    static SpriteCallback spriteCacheEvent;
    static ClipCallback clipCacheEvent;

    /// The built-in prefab document at `path`, or null.
    static std::shared_ptr<const nlohmann::ordered_json> Load(const std::string& path);
    /// The built-in picture at `path` as one sprite pivoted at its centre, or null.
    static std::shared_ptr<const engine::Sprite> LoadSprite(const std::string& path);
    /// A whole picture as one sprite pivoted at its centre.
    static std::shared_ptr<const engine::Sprite> WholeSprite(std::shared_ptr<const engine::ImageData> image);

    /// A new instance of the bundle's prefab `name` under `parent` (the persistent root when null); throws
    /// "Prefabs name not found!" when it does not exist.
    static engine::Handle<engine::GameObject> GetAsset(AssetsBundles bundle, const std::string& name,
                                                       engine::Transform* parent);
    /// The same for the built-in prefab at path `name`.
    static engine::Handle<engine::GameObject> GetAsset(const std::string& name, engine::Transform* parent);

    /// Starts downloading `url` (or reading its cached copy) on `host`, handing the result to `callback`.
    static void DownLoad(engine::Component& host, const std::string& url, const std::string& identifyId,
                         TextureCallback callback);
    static void DownLoad(engine::Component& host, const std::string& url, const std::string& identifyId,
                         SpriteCallback callback);
    static void DownLoad(engine::Component& host, const std::string& url, const std::string& identifyId,
                         ClipCallback callback);

    /// Reads the cached copy of `url` when there is one, else downloads it and keeps a copy, named by
    /// `identifyId` in a folder named by the file's extension.
    static engine::Routine Load(std::string url, std::string identifyId);
    /// Fetches `url` once for each kind of callback set (a "file:///" address reads a local file), calls
    /// each with what it decodes (null on a failure), then `callback` with the last bytes received.
    static engine::Routine DownLoadByAmbrelWebRequest(std::string url, BytesCallback callback);
};

}  // namespace game
