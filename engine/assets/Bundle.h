#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/BundleFormat.h"
#include "engine/assets/FontFace.h"
#include "engine/assets/MeshData.h"
#include "engine/assets/Skeleton.h"
#include "engine/assets/SpriteAtlas.h"

namespace engine {

/// One cooked bundle file held in memory: its entry table and the objects decoded from it so far.
///
/// Opening checks the whole file (header, entry bounds, trailer checksum) and refuses it if anything is
/// wrong, so a bundle is never half loaded. Entries are decoded on first request and cached; getters hand
/// out shared pointers, so an object stays valid for whoever holds it after the bundle is gone. A missing
/// key or an entry of another type gives null; the caller decides whether to complain. Main thread only.
class Bundle {
public:
    /// Reads and checks a bundle file; null with `error` set when it is missing or damaged.
    static std::shared_ptr<Bundle> Open(const std::filesystem::path& file, std::string* error = nullptr);
    /// The same from bytes already read.
    static std::shared_ptr<Bundle> FromBytes(std::string name, std::vector<uint8_t> bytes,
                                             std::string* error = nullptr);

    /// The lower-case bundle name (the file's name).
    const std::string& Name() const { return _name; }
    /// Every key, in the order the cook wrote them.
    std::vector<std::string> Keys() const;
    bool Has(const std::string& key) const { return _entries.count(key) != 0; }
    std::optional<EntryType> TypeOf(const std::string& key) const;

    /// A JSON document entry.
    std::shared_ptr<const nlohmann::ordered_json> GetJson(const std::string& key);
    /// A table entry: a JSON array of row objects.
    std::shared_ptr<const nlohmann::ordered_json> GetTable(const std::string& key);
    std::shared_ptr<const MeshData> GetMesh(const std::string& key);
    std::shared_ptr<const SkeletonData> GetSkeleton(const std::string& key);
    std::shared_ptr<const ImageData> GetImage(const std::string& key);
    std::shared_ptr<const SpriteAtlas> GetAtlas(const std::string& key);
    std::shared_ptr<const FontFace> GetFont(const std::string& key);
    std::shared_ptr<const std::string> GetShader(const std::string& key);
    std::shared_ptr<const std::vector<uint8_t>> GetBytes(const std::string& key);

private:
    Bundle() = default;
    /// The entry's bytes if it exists with that type.
    const BundleEntry* Find(const std::string& key, EntryType type) const;
    std::shared_ptr<const nlohmann::ordered_json> ParseJson(const std::string& key, EntryType type);
    template <typename T, typename Decode>
    /// Decodes an entry once; `layer` tells apart objects made from the same entry (an atlas's JSON and
    /// the atlas built from it).
    std::shared_ptr<const T> Cached(const std::string& key, EntryType type, Decode decode,
                                    const char* layer = "");

    std::string _name;
    std::vector<uint8_t> _bytes;
    std::map<std::string, BundleEntry, std::less<>> _entries;
    std::vector<std::string> _order;
    std::map<std::string, std::shared_ptr<const void>, std::less<>> _cache;
};

}  // namespace engine
