/*
 * Makes prefab instances and sprites from packaged bundles, and fetches pictures and sounds
 * through a cache on disk. A DownLoad call stores its callback in a static field and starts Load
 * as a routine on the host. Load chooses between the cached file and the network, then awaits
 * DownLoadByAmbrelWebRequest, which fetches, decodes and calls the stored callbacks. Those fields
 * are shared by all downloads and have to be set before the routine runs, since an empty one means
 * its kind is not fetched. A failed fetch or decode reaches a callback as null, while a missing
 * prefab is thrown from GetAsset.
 */
#include "game/frame/assets/ResourcesHelper.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/assets/AssetService.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Pcm.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/net/HttpClient.h"
#include "game/frame/Define.h"
#include "game/frame/LogHelper.h"
#include "game/frame/PathHelper.h"
#include "game/frame/assets/ResourcesService.h"

namespace fs = std::filesystem;

namespace game {

namespace {

constexpr std::string_view FileScheme = "file:///";

/// One fetch in flight: filled by the network's completion, read by the routine that waits for it.
struct Fetch {
    // Turns true only once Bytes and Failed hold their final values, because the waiting routine
    // reads both as soon as it sees this.
    bool Done = false;
    // Starts as a failure, so only an answer that arrived well clears it.
    bool Failed = true;
    std::vector<uint8_t> Bytes;
};

// A local file is read on the spot and returned already done, so the wait that follows ends
// without the network. Any other address returns an unfinished fetch that the HTTP completion
// fills later.
std::shared_ptr<Fetch> Start(const std::string& url) {
    auto fetch = std::make_shared<Fetch>();
    if (url.rfind(FileScheme, 0) == 0) {
        std::ifstream in(fs::path("/" + url.substr(FileScheme.size())), std::ios::binary);
        if (in) fetch->Bytes.assign(std::istreambuf_iterator<char>(in), {});
        // Stream-buffer iterators leave the stream's own flags alone, so reaching the end of the
        // file does not count as a failure; a file that could not be opened does.
        fetch->Failed = !in;
        fetch->Done = true;
        return fetch;
    }
    // The completion shares ownership of the fetch, so an answer that comes after the waiting
    // routine has gone still writes to live memory.
    engine::HttpClient::Instance().Get(url, {}, [fetch](const engine::HttpResult& result) {
        fetch->Failed = !result.Ok();
        fetch->Bytes.assign(result.Body.begin(), result.Body.end());
        fetch->Done = true;
    });
    return fetch;
}

/// A wait for the fetch, made as a named value: g++ 12 destroys a lambda inside a co_await expression twice.
engine::WaitUntil Arrived(std::shared_ptr<Fetch> fetch) {
    engine::WaitUntil wait{[fetch] { return fetch->Done; }};
    return wait;
}

// Null stands for both a failed fetch and bytes that do not decode as PNG, so callers have one
// case to test.
std::shared_ptr<const engine::ImageData> Picture(const Fetch& fetch) {
    if (fetch.Failed) return nullptr;
    auto image = engine::BundleCodec::DecodePng(fetch.Bytes.data(), fetch.Bytes.size());
    return image ? std::make_shared<const engine::ImageData>(std::move(*image)) : nullptr;
}

// The decoder reports bad data by throwing. Catching it here lets the routine carry on and hand
// its callback a null clip.
std::shared_ptr<engine::AudioClip> Clip(const Fetch& fetch) {
    if (fetch.Failed) return nullptr;
    try {
        return engine::AudioClip::Make(engine::DecodeWav(fetch.Bytes));
    } catch (const std::exception& error) {
        LogHelper::LogError(error);
        return nullptr;
    }
}

/// A file name part from outside: plain letters, digits, "-" and "_" only, so it stays inside its folder.
bool PlainName(const std::string& part) {
    // An empty part would leave a file with no base name or no extension folder.
    if (part.empty()) return false;
    // Explicit ranges keep the test independent of the locale, and bytes outside ASCII are
    // refused. A dot or slash fails too, so ".." cannot be formed.
    for (char c : part) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_';
        if (!plain) return false;
    }
    return true;
}

// Keeping a copy is best effort: if the folder or the file cannot be made, the write does nothing
// and no error is raised. An existing copy is overwritten from the start.
void KeepCopy(const fs::path& folder, const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Turns an empty handle into an exception and passes a live one through, so that both GetAsset
// overloads fail with the same message.
engine::Handle<engine::GameObject> Found(engine::Handle<engine::GameObject> made, const std::string& name) {
    if (!made) throw std::runtime_error("Prefabs " + name + " not found!");
    return made;
}

}  // namespace

ResourcesHelper::TextureCallback ResourcesHelper::textureCacheEvent;
ResourcesHelper::SpriteCallback ResourcesHelper::spriteCacheEvent;
ResourcesHelper::ClipCallback ResourcesHelper::clipCacheEvent;

std::shared_ptr<const nlohmann::ordered_json> ResourcesHelper::Load(const std::string& path) {
    auto bundle = engine::AssetService::LoadBundle(BuiltInBundle);
    return bundle ? bundle->GetJson(path) : nullptr;
}

std::shared_ptr<const engine::Sprite> ResourcesHelper::LoadSprite(const std::string& path) {
    auto bundle = engine::AssetService::LoadBundle(BuiltInBundle);
    return bundle ? WholeSprite(bundle->GetImage(path)) : nullptr;
}

std::shared_ptr<const engine::Sprite> ResourcesHelper::WholeSprite(
    std::shared_ptr<const engine::ImageData> image) {
    if (!image) return nullptr;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->Width = image->Width;
    sprite->Height = image->Height;
    sprite->Pivot = {0.5f, 0.5f};
    // Moved last, since the move empties `image` and its width and height are read above.
    sprite->Texture = std::move(image);
    return sprite;
}

// An unknown prefab comes back from the service as an empty handle, which Found turns into the
// "Prefabs" error. A bundle that is not loaded throws "not found asset" from the service itself,
// so load it first.
engine::Handle<engine::GameObject> ResourcesHelper::GetAsset(AssetsBundles bundle, const std::string& name,
                                                             engine::Transform* parent) {
    engine::Transform& under = parent != nullptr ? *parent : Define::Root().GetTransform();
    ResourcesService* resources = ResourcesService::Instance();
    if (resources == nullptr) throw std::logic_error("no ResourcesService to make " + name);
    return Found(resources->GetGameObject(std::string(BundleName(bundle)), name, &under), name);
}

// Goes straight to the engine's asset service, so no ResourcesService is needed and no bundle
// reference is counted. The instance is made in the scene of the transform it goes under.
engine::Handle<engine::GameObject> ResourcesHelper::GetAsset(const std::string& name,
                                                             engine::Transform* parent) {
    engine::Transform& under = parent != nullptr ? *parent : Define::Root().GetTransform();
    if (!Load(name)) throw std::runtime_error("Prefabs " + name + " not found!");
    return Found(engine::AssetService::Instantiate(BuiltInBundle, name, under.Owner().GetScene(), &under),
                 name);
}

void ResourcesHelper::DownLoad(engine::Component& host, const std::string& url, const std::string& identifyId,
                               TextureCallback callback) {
    // Stored before the routine starts, as the routine looks at this field to decide whether to
    // fetch a picture.
    textureCacheEvent = std::move(callback);
    host.StartRoutine(Load(url, identifyId));
}

void ResourcesHelper::DownLoad(engine::Component& host, const std::string& url, const std::string& identifyId,
                               SpriteCallback callback) {
    spriteCacheEvent = std::move(callback);
    host.StartRoutine(Load(url, identifyId));
}

void ResourcesHelper::DownLoad(engine::Component& host, const std::string& url, const std::string& identifyId,
                               ClipCallback callback) {
    clipCacheEvent = std::move(callback);
    host.StartRoutine(Load(url, identifyId));
}

// The strings are taken by value because a coroutine keeps its parameters across suspensions; a
// reference to the caller's string could dangle by then.
engine::Routine ResourcesHelper::Load(std::string url, std::string identifyId) {
    if (url.empty()) co_return;
    const std::string suffix = url.substr(url.rfind('.') + 1);
    // Both parts come from outside and name a file: refuse anything that could leave the cache folder.
    if (!PlainName(suffix) || !PlainName(identifyId)) {
        LogHelper::LogError("bad cache name for " + url);
        co_return;
    }
    const fs::path folder = PathHelper::cachePath() / suffix;
    const fs::path file = folder / (identifyId + "." + suffix);
    // Every value a co_await uses is a named local: g++ 12 mishandles temporaries in co_await expressions.
    engine::Routine fetch;
    if (fs::exists(file)) {
        // The root slash is dropped because the scheme already ends in one; Start puts it back.
        std::string local = std::string(FileScheme) + fs::absolute(file).relative_path().string();
        // No bytes callback here: the file is already the cached copy and need not be written over
        // itself.
        fetch = DownLoadByAmbrelWebRequest(std::move(local), nullptr);
    } else {
        // Captures the paths by value, as it runs only after the fetch has been awaited.
        BytesCallback keep = [folder, file](const std::vector<uint8_t>& bytes) {
            KeepCopy(folder, file, bytes);
        };
        fetch = DownLoadByAmbrelWebRequest(url, std::move(keep));
    }
    co_await std::move(fetch);
}

engine::Routine ResourcesHelper::DownLoadByAmbrelWebRequest(std::string url, BytesCallback callback) {
    // Holds the most recent fetch. With a texture and a clip callback both set, the address is
    // fetched twice and the clip's bytes are the ones handed on; with none set it stays null and
    // nothing is kept.
    std::shared_ptr<Fetch> last;
    if (textureCacheEvent) {
        last = Start(url);
        engine::WaitUntil wait = Arrived(last);
        co_await wait;
        textureCacheEvent(Picture(*last));
    }
    if (spriteCacheEvent) {
        last = Start(url);
        engine::WaitUntil wait = Arrived(last);
        co_await wait;
        spriteCacheEvent(WholeSprite(Picture(*last)));
    }
    if (clipCacheEvent) {
        last = Start(url);
        engine::WaitUntil wait = Arrived(last);
        co_await wait;
        clipCacheEvent(Clip(*last));
    }
    // A failed answer is not handed on, so that an error page or nothing is never kept as the cached copy.
    if (callback && last && !last->Failed) callback(last->Bytes);
}

}  // namespace game
