/*
 * Keeps loaded bundles, queued loads and found sprites in one static State and answers the asset
 * getters from it. Bundles enter the map in two ways: LoadQuietly opens one on the spot for
 * LoadBundle and Lookup, and Update adds one whose file a worker has read. The map is keyed by the
 * name as BundleFormat::FileName gives it, so new code that touches it must convert the name
 * first. Nothing here takes a lock; the worker only opens the file and fills in its own queue
 * entry.
 */
#include "engine/assets/AssetService.h"

#include <deque>
#include <future>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

/// One queued load. `File` is empty for a bundle that was loaded when it was queued.
struct PendingLoad {
    std::string Name;
    std::future<std::shared_ptr<Bundle>> File;
    // Written by the worker, so it may be read only after File.get() has returned.
    std::string Error;
    bool Cached = false;
    std::vector<AssetService::Completion> Completions;
};

struct State {
    std::filesystem::path DataFolder;
    bool FolderSet = false;
    std::map<std::string, std::shared_ptr<Bundle>, std::less<>> Bundles;
    std::deque<std::shared_ptr<PendingLoad>> Queue;
    /// (bundle, atlas, sprite) -> sprite; entries go when their bundle is unloaded.
    std::map<std::tuple<std::string, std::string, std::string>, std::shared_ptr<const Sprite>> Sprites;
};

// Built on first use, so it does not depend on the order in which static objects are initialised.
State& The() {
    static State state;
    return state;
}

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // The link exists on Linux; where it cannot be read, the working folder is used instead.
    if (ec) return std::filesystem::current_path(ec);
    return exe.parent_path();
}

void RunCompletions(const PendingLoad& load, bool loaded) {
    // Each completion has its own try block, so one that throws a std::exception does not keep the
    // later ones from being called.
    for (const auto& completion : load.Completions) {
        if (!completion) continue;
        try {
            completion(loaded);
        } catch (const std::exception& e) {
            Log::Error("completion of the load of {} threw: {}", load.Name, e.what());
        }
    }
}

/// Loads without logging; the caller words the message for its own situation.
std::shared_ptr<Bundle> LoadQuietly(const std::string& name, std::string& error) {
    // The name must already be in FileName form. A failed open leaves nothing in the map, so the
    // next request tries the file again.
    auto& bundles = The().Bundles;
    if (auto found = bundles.find(name); found != bundles.end()) return found->second;
    auto bundle = Bundle::Open(AssetService::DataFolder() / name, &error);
    if (bundle) bundles[name] = bundle;
    return bundle;
}

}  // namespace

bool AssetService::SplitReference(const std::string& reference, std::string& bundle, std::string& key) {
    const size_t slash = reference.find('/');
    // Only the first slash splits: "UI/icons/gear" gives bundle "UI" and key "icons/gear". "/gear"
    // and "UI/" are refused, and the outputs are then left as they were.
    if (slash == std::string::npos || slash == 0 || slash + 1 == reference.size()) return false;
    bundle = reference.substr(0, slash);
    key = reference.substr(slash + 1);
    return true;
}

std::filesystem::path AssetService::DataFolder() {
    State& s = The();
    // The default is worked out at the first call and then kept, unless SetDataFolder replaces it.
    if (!s.FolderSet) {
        s.DataFolder = ExecutableFolder() / "data";
        s.FolderSet = true;
    }
    return s.DataFolder;
}

void AssetService::SetDataFolder(std::filesystem::path folder) {
    // Bundles already in the map stay; the new folder matters only to loads started from now on.
    The().DataFolder = std::move(folder);
    The().FolderSet = true;
}

std::shared_ptr<Bundle> AssetService::LoadBundle(std::string_view name) {
    std::string error;
    auto bundle = LoadQuietly(BundleFormat::FileName(name), error);
    if (!bundle) Log::Error("cannot load bundle {}: {}", name, error);
    return bundle;
}

void AssetService::LoadBundleAsync(std::string_view name, Completion completion) {
    const std::string lower = BundleFormat::FileName(name);
    State& s = The();
    // Joining the waiting entry keeps one read per name and the place in the queue that the first
    // request got.
    for (auto& pending : s.Queue) {
        if (pending->Name == lower) {
            pending->Completions.push_back(std::move(completion));
            return;
        }
    }
    auto load = std::make_shared<PendingLoad>();
    load->Name = lower;
    load->Completions.push_back(std::move(completion));
    if (s.Bundles.count(lower) != 0) {
        load->Cached = true;
    } else {
        // The read and the checksum run on a worker; only the completion touches shared state.
        load->File = std::async(std::launch::async, [file = DataFolder() / lower, raw = load.get()] {
            // The raw pointer stays good because Update holds the entry until the future has
            // delivered. The path was put together on the calling thread, since DataFolder may
            // write to State.
            return Bundle::Open(file, &raw->Error);
        });
    }
    s.Queue.push_back(std::move(load));
}

void AssetService::Update() {
    State& s = The();
    if (s.Queue.empty()) return;
    // The front entry completes now, waiting for its read if need be, so that the frame on which a load
    // completes does not depend on the speed of the disk.
    std::shared_ptr<PendingLoad> load = s.Queue.front();
    // Popped before the completions run, so a completion may queue further loads, even of this
    // same name, and they get an entry of their own instead of joining one that is already
    // finishing.
    s.Queue.pop_front();
    bool loaded = true;
    if (!load->Cached) {
        std::shared_ptr<Bundle> bundle = load->File.get();
        // A getter or LoadBundle may have loaded the same bundle while this entry waited. In that
        // case emplace keeps the earlier one, whose cached objects may already be in use, and a
        // failed read still reports success.
        if (bundle) {
            s.Bundles.emplace(load->Name, std::move(bundle));
        } else if (s.Bundles.count(load->Name) == 0) {
            Log::Error("cannot load bundle {}: {}", load->Name, load->Error);
            loaded = false;
        }
    }
    RunCompletions(*load, loaded);
}

size_t AssetService::PendingCount() {
    return The().Queue.size();
}

bool AssetService::IsLoaded(std::string_view name) {
    return The().Bundles.count(BundleFormat::FileName(name)) != 0;
}

void AssetService::Unload(std::string_view name) {
    const std::string lower = BundleFormat::FileName(name);
    State& s = The();
    s.Bundles.erase(lower);
    // Sprites have to go with their bundle: GetSprite looks in this cache first and would
    // otherwise go on handing out the old ones, which also hold their page images in memory.
    std::erase_if(s.Sprites, [&](const auto& entry) { return std::get<0>(entry.first) == lower; });
}

std::shared_ptr<Bundle> AssetService::Find(std::string_view name) {
    auto& bundles = The().Bundles;
    auto found = bundles.find(BundleFormat::FileName(name));
    return found == bundles.end() ? nullptr : found->second;
}

template <typename T, typename Get>
std::shared_ptr<const T> AssetService::Lookup(std::string_view bundle, const std::string& key,
                                              const char* what, Get get) {
    // Common path of the typed getters: load the bundle if needed, then let `get` fetch the entry.
    // The two warnings tell a bundle that would not open from a key it lacks. Failures are not
    // remembered, so each further request tries and warns again.
    std::string error;
    auto loaded = LoadQuietly(BundleFormat::FileName(bundle), error);
    if (!loaded) {
        Log::Warning("no bundle {} for {} {}: {}", bundle, what, key, error);
        return nullptr;
    }
    std::shared_ptr<const T> found = get(*loaded);
    if (!found) Log::Warning("no {} {} in bundle {}", what, key, bundle);
    return found;
}

std::shared_ptr<const Json> AssetService::GetJson(std::string_view bundle, const std::string& key) {
    return Lookup<Json>(bundle, key, "document", [&](Bundle& b) { return b.GetJson(key); });
}
// Documents and tables are separate entry types, so a key stored as one is not found through the
// getter of the other.
std::shared_ptr<const Json> AssetService::GetTable(std::string_view bundle, const std::string& key) {
    return Lookup<Json>(bundle, key, "table", [&](Bundle& b) { return b.GetTable(key); });
}
std::shared_ptr<const MeshData> AssetService::GetMesh(std::string_view bundle, const std::string& key) {
    return Lookup<MeshData>(bundle, key, "mesh", [&](Bundle& b) { return b.GetMesh(key); });
}
std::shared_ptr<const SkeletonData> AssetService::GetSkeleton(std::string_view bundle,
                                                              const std::string& key) {
    return Lookup<SkeletonData>(bundle, key, "skeleton", [&](Bundle& b) { return b.GetSkeleton(key); });
}
std::shared_ptr<const ImageData> AssetService::GetImage(std::string_view bundle, const std::string& key) {
    return Lookup<ImageData>(bundle, key, "image", [&](Bundle& b) { return b.GetImage(key); });
}
std::shared_ptr<const SpriteAtlas> AssetService::GetAtlas(std::string_view bundle, const std::string& key) {
    return Lookup<SpriteAtlas>(bundle, key, "atlas", [&](Bundle& b) { return b.GetAtlas(key); });
}
std::shared_ptr<const FontFace> AssetService::GetFont(std::string_view bundle, const std::string& key) {
    return Lookup<FontFace>(bundle, key, "font", [&](Bundle& b) { return b.GetFont(key); });
}
std::shared_ptr<const std::string> AssetService::GetShader(std::string_view bundle, const std::string& key) {
    return Lookup<std::string>(bundle, key, "shader", [&](Bundle& b) { return b.GetShader(key); });
}
std::shared_ptr<const std::vector<uint8_t>> AssetService::GetBytes(std::string_view bundle,
                                                                   const std::string& key) {
    return Lookup<std::vector<uint8_t>>(bundle, key, "data", [&](Bundle& b) { return b.GetBytes(key); });
}

std::shared_ptr<const Sprite> AssetService::GetSprite(std::string_view bundle, const std::string& atlas,
                                                      const std::string& sprite) {
    State& s = The();
    // The bundle name is converted before it goes into the key, so different spellings of its case
    // share one entry and Unload can match it.
    auto cacheKey = std::make_tuple(BundleFormat::FileName(bundle), atlas, sprite);
    if (auto found = s.Sprites.find(cacheKey); found != s.Sprites.end()) return found->second;
    auto pages = GetAtlas(bundle, atlas);
    // Lookup has already logged the reason.
    if (!pages) return nullptr;
    auto found = pages->Find(sprite);
    if (!found) {
        Log::Warning("no sprite {} in atlas {} of bundle {}", sprite, atlas, bundle);
        return nullptr;
    }
    // Only sprites that were found are kept; a missing one is looked up and warned about at each
    // request.
    s.Sprites[cacheKey] = found;
    return found;
}

}  // namespace engine
