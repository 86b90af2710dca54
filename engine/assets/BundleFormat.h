#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/MeshData.h"
#include "engine/assets/Skeleton.h"

namespace engine {

/// What an entry of a bundle holds, and so how it is decoded. The numbers are stored in files.
enum class EntryType : uint32_t {
    Json = 1,      ///< A JSON document as text: prefab, scene, material, animator, tree, UI package.
    Table = 2,     ///< The rows of one table: a JSON array of objects, one a row, in authoring order.
    Mesh = 3,      ///< MeshData, binary.
    Skeleton = 4,  ///< SkeletonData, binary.
    Image = 5,     ///< A PNG file.
    Atlas = 6,     ///< JSON naming the atlas's page images and its sprites.
    Font = 7,      ///< JSON: the font file found at cook time and the face index.
    Shader = 8,    ///< Shader source text.
    Raw = 9,       ///< Bytes as they were.
};

/// The file layout of a bundle, written by the cook and read by Bundle.
///
/// Little-endian throughout. A header (magic "NVBUNDLE", version, entry count, offset and size of the
/// entry table), the entries' bytes, the entry table (per entry: key length, key, type, offset, size), and
/// a 16-byte trailer: an FNV-1a 64 checksum of every byte before it and the end magic "NVBEND01". A file
/// cut short or written halfway lacks a valid trailer and is refused whole.
struct BundleFormat {
    static constexpr char Magic[8] = {'N', 'V', 'B', 'U', 'N', 'D', 'L', 'E'};
    static constexpr char EndMagic[8] = {'N', 'V', 'B', 'E', 'N', 'D', '0', '1'};
    static constexpr uint32_t Version = 1;
    static constexpr size_t HeaderSize = 8 + 4 + 4 + 8 + 8;
    static constexpr size_t TrailerSize = 16;

    static uint64_t Checksum(const uint8_t* data, size_t size);
    /// The bundle file's name: the bundle name in lower case.
    static std::string FileName(std::string_view bundleName);
};

/// One entry as the table lists it.
struct BundleEntry {
    EntryType Type = EntryType::Raw;
    uint64_t Offset = 0;
    uint64_t Size = 0;
};

/// Collects entries and writes a bundle file.
///
/// Lives only while a bundle is being written. The file is written beside its final name and renamed over
/// it, so a reader sees either the old file or the whole new one.
class BundleWriter {
public:
    /// Adds or replaces an entry; keys are case-sensitive and kept in the order first added.
    void Add(const std::string& key, EntryType type, std::vector<uint8_t> bytes);
    void AddText(const std::string& key, EntryType type, std::string_view text);
    void AddMesh(const std::string& key, const MeshData& mesh);
    void AddSkeleton(const std::string& key, const SkeletonData& skeleton);
    /// Encodes the picture as PNG.
    void AddImage(const std::string& key, const ImageData& image);
    bool Has(const std::string& key) const { return _index.count(key) != 0; }
    size_t Count() const { return _entries.size(); }

    /// The whole file in memory.
    std::vector<uint8_t> Encode() const;
    /// Writes the file through a temporary beside it; false (and `error` set) when that fails.
    bool Write(const std::filesystem::path& file, std::string* error = nullptr) const;

private:
    struct Pending {
        std::string Key;
        EntryType Type;
        std::vector<uint8_t> Bytes;
    };
    std::vector<Pending> _entries;
    std::map<std::string, size_t> _index;
};

/// Binary encodings of the entry types that are not text.
namespace BundleCodec {
std::vector<uint8_t> EncodeMesh(const MeshData& mesh);
std::optional<MeshData> DecodeMesh(const uint8_t* data, size_t size);
std::vector<uint8_t> EncodeSkeleton(const SkeletonData& skeleton);
std::optional<SkeletonData> DecodeSkeleton(const uint8_t* data, size_t size);
std::vector<uint8_t> EncodePng(const ImageData& image);
std::optional<ImageData> DecodePng(const uint8_t* data, size_t size);
}  // namespace BundleCodec

}  // namespace engine
