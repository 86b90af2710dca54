/*
 * Opens a bundle file, checks it as a whole, and decodes its entries on demand. FromBytes verifies
 * the markers, checksum, version and entry table before it gives out a Bundle, so the getters can
 * rely on an entry's range lying inside _bytes. They go through Cached, which finds the entry by
 * key and type, decodes it once and keeps the result in _cache. Atlases and fonts take two passes:
 * the JSON description first, then the object built from it. The getters change _cache without a
 * lock, so one bundle must not be read from two threads at once.
 */
#include "engine/assets/Bundle.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/assets/ByteStream.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

bool ReadFile(const std::filesystem::path& file, std::vector<uint8_t>& bytes) {
    std::ifstream in(file, std::ios::binary);
    // An empty file still reads successfully; FromBytes then refuses it by its size.
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool Fail(std::string* error, std::string message) {
    // Callers may pass null when they do not want the message.
    if (error) *error = std::move(message);
    return false;
}

/// Whether a sliced sprite's middle cell (inside its borders: left, bottom, right, top in pixels) has no
/// visible pixel. Pages are RGBA8, rows from the top.
bool CentreIsClear(const Sprite& sprite) {
    // Without borders the sprite is not sliced and has no middle cell to speak of.
    if (sprite.Border == Vec4(0) || !sprite.Texture) return false;
    const ImageData& page = *sprite.Texture;
    // The right edge is exclusive: X 10, Width 20, left border 4 and right border 5 give x0 = 14
    // and x1 = 25, so columns 14 to 24 are tested.
    const int x0 = sprite.X + static_cast<int>(sprite.Border.x);
    const int x1 = sprite.X + sprite.Width - static_cast<int>(sprite.Border.z);
    // Rows count from the top, so the top border (w) moves the first row and the bottom border (y)
    // the last.
    const int y0 = sprite.Y + static_cast<int>(sprite.Border.w);
    const int y1 = sprite.Y + sprite.Height - static_cast<int>(sprite.Border.y);
    // An empty cell, or one reaching outside the page, counts as not clear, which also keeps the
    // loop within the pixel array.
    if (x0 >= x1 || y0 >= y1 || x0 < 0 || y0 < 0 || x1 > page.Width || y1 > page.Height) return false;
    if (page.Pixels.size() < static_cast<size_t>(page.Width) * page.Height * 4) return false;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Byte 3 of each pixel is its alpha. On a page 4 wide, pixel (1, 2) has its alpha at
            // (2 * 4 + 1) * 4 + 3 = 39.
            if (page.Pixels[(static_cast<size_t>(y) * page.Width + x) * 4 + 3] != 0) return false;
        }
    }
    return true;
}

}  // namespace

std::shared_ptr<Bundle> Bundle::Open(const std::filesystem::path& file, std::string* error) {
    std::vector<uint8_t> bytes;
    if (!ReadFile(file, bytes)) {
        Fail(error, "cannot read " + file.string());
        return nullptr;
    }
    return FromBytes(BundleFormat::FileName(file.filename().string()), std::move(bytes), error);
}

std::shared_ptr<Bundle> Bundle::FromBytes(std::string name, std::vector<uint8_t> bytes, std::string* error) {
    const size_t size = bytes.size();
    const uint8_t* data = bytes.data();
    // The size test has to come first: it lets the marker be read and keeps the subtraction below
    // from wrapping round.
    if (size < BundleFormat::HeaderSize + BundleFormat::TrailerSize ||
        std::memcmp(data, BundleFormat::Magic, 8) != 0) {
        Fail(error, name + ": not a bundle file");
        return nullptr;
    }
    const size_t bodySize = size - BundleFormat::TrailerSize;
    uint64_t checksum;
    // The trailer holds the checksum in its first 8 bytes and the end marker in the next 8. The
    // copy avoids reading a 64-bit value at an address that may not be aligned.
    std::memcpy(&checksum, data + bodySize, 8);
    if (std::memcmp(data + bodySize + 8, BundleFormat::EndMagic, 8) != 0 ||
        checksum != BundleFormat::Checksum(data, bodySize)) {
        Fail(error, name + ": the file is cut short or damaged");
        return nullptr;
    }
    auto bundle = std::shared_ptr<Bundle>(new Bundle());
    bundle->_name = std::move(name);
    try {
        ByteReader header(data + 8, BundleFormat::HeaderSize - 8);
        // Tested after the checksum, so this message is given only for a file that arrived whole.
        if (header.U32() != BundleFormat::Version) {
            Fail(error, bundle->_name + ": written by another version of the cook");
            return nullptr;
        }
        const uint32_t count = header.U32();
        const uint64_t tableAt = header.U64(), tableSize = header.U64();
        // Comparing with what is left, not with tableAt + tableSize, avoids a sum that could
        // overflow. The throw leads to the same message as a table that ends too early.
        if (tableAt > bodySize || tableSize > bodySize - tableAt) throw ByteUnderflow();
        ByteReader table(data + tableAt, tableSize);
        for (uint32_t i = 0; i < count; ++i) {
            std::string key = table.Str();
            BundleEntry entry;
            entry.Type = static_cast<EntryType>(table.U32());
            entry.Offset = table.U64();
            entry.Size = table.U64();
            // Entry data has to lie before the table. With tableAt 100, an entry at 90 of size 20
            // is refused, as only 10 bytes are left; testing the offset first keeps that
            // subtraction from going below zero.
            if (entry.Offset > tableAt || entry.Size > tableAt - entry.Offset) throw ByteUnderflow();
            // For a repeated key the first entry wins, and the key is listed once.
            if (bundle->_entries.emplace(key, entry).second) bundle->_order.push_back(std::move(key));
        }
    } catch (const ByteUnderflow&) {
        Fail(error, bundle->_name + ": the entry table is damaged");
        return nullptr;
    }
    // Offsets count from the start of the file, so the whole of it is kept, header and trailer
    // included.
    bundle->_bytes = std::move(bytes);
    return bundle;
}

std::vector<std::string> Bundle::Keys() const {
    return _order;
}

std::optional<EntryType> Bundle::TypeOf(const std::string& key) const {
    auto found = _entries.find(key);
    if (found == _entries.end()) return std::nullopt;
    return found->second.Type;
}

const BundleEntry* Bundle::Find(const std::string& key, EntryType type) const {
    auto found = _entries.find(key);
    // A key of another type is treated like a missing key, so the getters return null for it
    // without a log line.
    if (found == _entries.end() || found->second.Type != type) return nullptr;
    return &found->second;
}

template <typename T, typename Decode>
std::shared_ptr<const T> Bundle::Cached(const std::string& key, EntryType type, Decode decode,
                                        const char* layer) {
    const BundleEntry* entry = Find(key, type);
    if (entry == nullptr) return nullptr;
    // One entry can have two cached forms, such as an atlas's JSON and the atlas itself. The
    // suffix keeps them apart; without it the cast below would turn one type into the other.
    const std::string cacheKey = key + layer;
    auto cached = _cache.find(cacheKey);
    if (cached != _cache.end()) return std::static_pointer_cast<const T>(cached->second);
    // Decoding may come back into this method for another key, as an atlas does for its pages, and
    // so change _cache. That is why the result is stored by key afterwards and the iterator from
    // the search is not used again.
    std::optional<T> decoded = decode(_bytes.data() + entry->Offset, static_cast<size_t>(entry->Size));
    // A failure is not cached, so each later request decodes and logs again.
    if (!decoded) {
        Log::Error("bundle {}: entry {} is damaged", _name, key);
        return nullptr;
    }
    auto made = std::make_shared<const T>(std::move(*decoded));
    _cache[cacheKey] = made;
    return made;
}

std::shared_ptr<const Json> Bundle::ParseJson(const std::string& key, EntryType type) {
    return Cached<Json>(key, type, [](const uint8_t* data, size_t size) -> std::optional<Json> {
        // With exceptions turned off, bad JSON comes back as a discarded value, which is turned
        // into the empty result Cached expects.
        Json parsed = Json::parse(data, data + size, nullptr, false);
        if (parsed.is_discarded()) return std::nullopt;
        return parsed;
    });
}

std::shared_ptr<const Json> Bundle::GetJson(const std::string& key) {
    return ParseJson(key, EntryType::Json);
}
std::shared_ptr<const Json> Bundle::GetTable(const std::string& key) {
    return ParseJson(key, EntryType::Table);
}

std::shared_ptr<const MeshData> Bundle::GetMesh(const std::string& key) {
    return Cached<MeshData>(key, EntryType::Mesh, BundleCodec::DecodeMesh);
}

std::shared_ptr<const SkeletonData> Bundle::GetSkeleton(const std::string& key) {
    return Cached<SkeletonData>(key, EntryType::Skeleton, BundleCodec::DecodeSkeleton);
}

std::shared_ptr<const ImageData> Bundle::GetImage(const std::string& key) {
    return Cached<ImageData>(key, EntryType::Image, BundleCodec::DecodePng);
}

std::shared_ptr<const SpriteAtlas> Bundle::GetAtlas(const std::string& key) {
    // This caches the parsed description under the plain key; the lambda below reads it and
    // ignores the raw bytes.
    auto description = ParseJson(key, EntryType::Atlas);
    if (!description) return nullptr;
    return Cached<SpriteAtlas>(
        key, EntryType::Atlas,
        [&](const uint8_t*, size_t) {
            std::optional<SpriteAtlas> atlas;
            try {
                SpriteAtlas made;
                for (const Json& page : description->at("pages")) {
                    // Pages come from the image cache, so an atlas shares its pictures with direct
                    // GetImage calls and with other atlases of this bundle.
                    auto image = GetImage(page.get<std::string>());
                    // The result is still empty here, so one missing page makes the whole atlas
                    // count as damaged.
                    if (!image) return atlas;
                    made.Pages.push_back(image);
                }
                for (const Json& s : description->at("sprites")) {
                    auto sprite = std::make_shared<Sprite>();
                    sprite->Name = s.at("name").get<std::string>();
                    sprite->Page = s.at("page").get<int>();
                    if (sprite->Page < 0 || sprite->Page >= static_cast<int>(made.Pages.size())) return atlas;
                    const Json& r = s.at("rect");
                    sprite->X = r.at(0), sprite->Y = r.at(1), sprite->Width = r.at(2),
                    sprite->Height = r.at(3);
                    sprite->Pivot = {s.at("pivot").at(0).get<float>(), s.at("pivot").at(1).get<float>()};
                    for (int i = 0; i < 4; ++i)
                        sprite->Border[i] = s.at("border").at(i).get<float>();
                    // Has to be set before the next line, since CentreIsClear reads the pixels
                    // through it and answers false without a texture.
                    sprite->Texture = made.Pages[static_cast<size_t>(sprite->Page)];
                    sprite->HollowCentre = CentreIsClear(*sprite);
                    // If two sprites share a name, the later one replaces the earlier.
                    made.Sprites[sprite->Name] = std::move(sprite);
                }
                // Assigned only at the end, so a JSON error halfway through leaves the result
                // empty instead of giving out part of an atlas.
                atlas = std::move(made);
            } catch (const Json::exception&) {
            }
            return atlas;
        },
        "\natlas");
}

std::shared_ptr<const FontFace> Bundle::GetFont(const std::string& key) {
    auto description = ParseJson(key, EntryType::Font);
    if (!description) return nullptr;
    return Cached<FontFace>(
        key, EntryType::Font,
        [&](const uint8_t*, size_t) {
            std::optional<FontFace> face;
            try {
                // Only "path" is required; a missing family becomes empty and a missing face index
                // 0. The font file itself is not opened here.
                face = FontFace{description->value("family", ""), description->at("path").get<std::string>(),
                                description->value("face", 0)};
            } catch (const Json::exception&) {
            }
            return face;
        },
        "\nfont");
}

std::shared_ptr<const std::string> Bundle::GetShader(const std::string& key) {
    return Cached<std::string>(key, EntryType::Shader, [](const uint8_t* data, size_t size) {
        // Copied out of _bytes, so the text stays usable after the bundle is gone.
        return std::optional<std::string>(std::string(reinterpret_cast<const char*>(data), size));
    });
}

std::shared_ptr<const std::vector<uint8_t>> Bundle::GetBytes(const std::string& key) {
    return Cached<std::vector<uint8_t>>(key, EntryType::Raw, [](const uint8_t* data, size_t size) {
        return std::optional<std::vector<uint8_t>>(std::vector<uint8_t>(data, data + size));
    });
}

}  // namespace engine
