/*
 * Lays out queued entries as one bundle file and converts meshes, skeletons and images to and from
 * the bytes stored in it. The Add methods encode their input and queue it; Encode puts the queue
 * between header and entry table, and Write sends that buffer to disk. Nothing describes a codec's
 * layout but its code, so each Decode function has to read fields in the order its Encode twin
 * writes them. Mesh and skeleton decoding turns ByteReader's underflow exception into an empty
 * optional, so a short buffer reaches the caller as nullopt.
 */
#include "engine/assets/BundleFormat.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

#include "engine/assets/ByteStream.h"

namespace engine {

// Both constants and the order of xor before multiply are part of the file format: changing any of
// them makes the checksums in existing files mismatch. The product is meant to wrap at 64 bits,
// which unsigned arithmetic defines. An empty input returns the starting value.
uint64_t BundleFormat::Checksum(const uint8_t* data, size_t size) {
    uint64_t hash = 1469598103934665603ull;
    for (size_t i = 0; i < size; ++i) {
        hash ^= data[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

// Names that differ only in case give the same file, so "Hero" and "HERO" both become "hero".
std::string BundleFormat::FileName(std::string_view bundleName) {
    std::string name(bundleName);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

void BundleWriter::Add(const std::string& key, EntryType type, std::vector<uint8_t> bytes) {
    auto found = _index.find(key);
    if (found != _index.end()) {
        // A repeated key overwrites type and bytes in place and keeps its position: adding a, b, a
        // leaves two entries, with the new a still first.
        _entries[found->second] = {key, type, std::move(bytes)};
        return;
    }
    // The index stores positions in _entries, so it has to take the size before the push, and
    // entries must not be erased or reordered later.
    _index[key] = _entries.size();
    _entries.push_back({key, type, std::move(bytes)});
}

void BundleWriter::AddText(const std::string& key, EntryType type, std::string_view text) {
    // Only the characters are stored, with no terminator; the entry's size gives the length of the
    // text.
    Add(key, type, std::vector<uint8_t>(text.begin(), text.end()));
}

void BundleWriter::AddMesh(const std::string& key, const MeshData& mesh) {
    Add(key, EntryType::Mesh, BundleCodec::EncodeMesh(mesh));
}

void BundleWriter::AddSkeleton(const std::string& key, const SkeletonData& skeleton) {
    Add(key, EntryType::Skeleton, BundleCodec::EncodeSkeleton(skeleton));
}

void BundleWriter::AddImage(const std::string& key, const ImageData& image) {
    Add(key, EntryType::Image, BundleCodec::EncodePng(image));
}

std::vector<uint8_t> BundleWriter::Encode() const {
    std::vector<uint8_t> out;
    ByteWriter w(out);
    w.Raw(BundleFormat::Magic, 8);
    w.U32(BundleFormat::Version);
    w.U32(static_cast<uint32_t>(_entries.size()));
    // Table offset and size are unknown until the entries are written, so two zeros hold their
    // place here, at byte 16 (8 + 4 + 4), and are patched below.
    const size_t tableFieldsAt = out.size();
    w.U64(0);
    w.U64(0);
    std::vector<uint64_t> offsets;
    for (const Pending& e : _entries) {
        // Offsets count from the start of the file. The header takes 32 bytes, so entries of 10
        // and 5 bytes start at 32 and 42, and the table follows at 47. An empty entry records the
        // offset at which the next one begins.
        offsets.push_back(out.size());
        if (!e.Bytes.empty()) w.Raw(e.Bytes.data(), e.Bytes.size());
    }
    const uint64_t tableAt = out.size();
    for (size_t i = 0; i < _entries.size(); ++i) {
        w.Str(_entries[i].Key);
        w.U32(static_cast<uint32_t>(_entries[i].Type));
        w.U64(offsets[i]);
        w.U64(_entries[i].Bytes.size());
    }
    const uint64_t tableSize = out.size() - tableAt;
    // The address is computed from out.data() only now, because the appends above may have moved
    // the buffer. Patching must come before the checksum, which covers these two fields.
    std::memcpy(out.data() + tableFieldsAt, &tableAt, 8);
    std::memcpy(out.data() + tableFieldsAt + 8, &tableSize, 8);
    // The checksum is computed before U64 appends anything, so it covers everything written so far
    // but neither itself nor the end magic.
    w.U64(BundleFormat::Checksum(out.data(), out.size()));
    w.Raw(BundleFormat::EndMagic, 8);
    return out;
}

bool BundleWriter::Write(const std::filesystem::path& file, std::string* error) const {
    const std::vector<uint8_t> bytes = Encode();
    std::filesystem::path temp = file;
    // The suffix is appended to the full name, which keeps the temporary in the target's
    // directory, so the rename need not cross file systems.
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing first makes errors from buffered data show in the stream state tested next. The
        // enclosing block then closes the file before it is renamed.
        out.flush();
        if (!out) {
            if (error) *error = "cannot write " + temp.string();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // The message has to be built before the cleanup, since remove reuses ec and overwrites
        // the reason for the failure.
        if (error) *error = "cannot rename " + temp.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

namespace BundleCodec {
namespace {

// Writes the number of items, not bytes, and then the array's memory as it stands, so V must be a
// plain type without padding or pointers.
template <typename V>
void PutVecs(ByteWriter& w, const std::vector<V>& items) {
    w.U32(static_cast<uint32_t>(items.size()));
    if (!items.empty()) w.Raw(items.data(), items.size() * sizeof(V));
}

// Reads back what PutVecs wrote, one float at a time, so V must consist of floats only: a 12-byte
// item takes three reads. Count checks the item count against the bytes left before the resize
// allocates.
template <typename V>
void GetVecs(ByteReader& r, std::vector<V>& out) {
    const uint32_t n = r.Count(sizeof(V));
    out.resize(n);
    for (V& v : out) {
        for (int i = 0; i < static_cast<int>(sizeof(V) / sizeof(float)); ++i)
            reinterpret_cast<float*>(&v)[i] = r.F32();
    }
}

}  // namespace

std::vector<uint8_t> EncodeMesh(const MeshData& mesh) {
    std::vector<uint8_t> out;
    ByteWriter w(out);
    PutVecs(w, mesh.Positions);
    PutVecs(w, mesh.Normals);
    PutVecs(w, mesh.Colors);
    PutVecs(w, mesh.Uvs);
    // Bone indices are four single bytes a vertex rather than floats, so they bypass PutVecs and
    // are written as 4-byte items.
    w.U32(static_cast<uint32_t>(mesh.BoneIndices.size()));
    if (!mesh.BoneIndices.empty()) w.Raw(mesh.BoneIndices.data(), mesh.BoneIndices.size() * 4);
    PutVecs(w, mesh.BoneWeights);
    w.U32(static_cast<uint32_t>(mesh.Indices.size()));
    if (!mesh.Indices.empty()) w.Raw(mesh.Indices.data(), mesh.Indices.size() * 4);
    w.U32(static_cast<uint32_t>(mesh.Submeshes.size()));
    for (const auto& range : mesh.Submeshes) {
        w.U32(range.First);
        w.U32(range.Count);
    }
    w.U32(static_cast<uint32_t>(mesh.BoneNames.size()));
    for (const auto& name : mesh.BoneNames)
        w.Str(name);
    PutVecs(w, mesh.InverseBindPoses);
    w.Raw(&mesh.BoundsMin.x, 12);
    w.Raw(&mesh.BoundsMax.x, 12);
    return out;
}

std::optional<MeshData> DecodeMesh(const uint8_t* data, size_t size) {
    try {
        ByteReader r(data, size);
        MeshData mesh;
        GetVecs(r, mesh.Positions);
        GetVecs(r, mesh.Normals);
        GetVecs(r, mesh.Colors);
        GetVecs(r, mesh.Uvs);
        mesh.BoneIndices.resize(r.Count(4));
        for (auto& b : mesh.BoneIndices) {
            // The four indices travel as one 32-bit value, and copying its bytes back restores
            // their order in memory.
            const uint32_t packed = r.U32();
            std::memcpy(&b, &packed, 4);
        }
        GetVecs(r, mesh.BoneWeights);
        mesh.Indices.resize(r.Count(4));
        for (auto& i : mesh.Indices)
            i = r.U32();
        mesh.Submeshes.resize(r.Count(8));
        for (auto& range : mesh.Submeshes) {
            range.First = r.U32();
            range.Count = r.U32();
        }
        // Names vary in length, but each takes at least its 4-byte length field, so 4 is the
        // smallest item size to check the count against.
        mesh.BoneNames.resize(r.Count(4));
        for (auto& name : mesh.BoneNames)
            name = r.Str();
        GetVecs(r, mesh.InverseBindPoses);
        for (int i = 0; i < 3; ++i)
            mesh.BoundsMin[i] = r.F32();
        for (int i = 0; i < 3; ++i)
            mesh.BoundsMax[i] = r.F32();
        const size_t vertices = mesh.Positions.size();
        // Each optional per-vertex array must be empty or match the positions: with 24 positions,
        // 24 normals or none pass and 23 reject the mesh.
        for (size_t n : {mesh.Normals.size(), mesh.Colors.size(), mesh.Uvs.size(), mesh.BoneIndices.size(),
                         mesh.BoneWeights.size()}) {
            if (n != 0 && n != vertices) return std::nullopt;
        }
        // Rejecting indices at or past the vertex count lets later code look up positions without
        // checking. A mesh without positions can therefore have no indices.
        for (uint32_t i : mesh.Indices) {
            if (i >= vertices) return std::nullopt;
        }
        return mesh;
    } catch (const ByteUnderflow&) {
        return std::nullopt;
    }
}

std::vector<uint8_t> EncodeSkeleton(const SkeletonData& skeleton) {
    std::vector<uint8_t> out;
    ByteWriter w(out);
    w.U32(static_cast<uint32_t>(skeleton.Names.size()));
    for (size_t i = 0; i < skeleton.Names.size(); ++i) {
        w.Str(skeleton.Names[i]);
        // A root's -1 is stored as 0xFFFFFFFF and becomes -1 again when the decoder casts it back
        // to int.
        w.U32(static_cast<uint32_t>(skeleton.Parents[i]));
        w.Raw(&skeleton.Positions[i].x, 12);
        const Quat& q = skeleton.Rotations[i];
        // Components are written by name, so the file order x, y, z, w does not depend on how Quat
        // arranges them in memory.
        for (float f : {q.x, q.y, q.z, q.w})
            w.F32(f);
    }
    return out;
}

std::optional<SkeletonData> DecodeSkeleton(const uint8_t* data, size_t size) {
    try {
        ByteReader r(data, size);
        SkeletonData s;
        // The smallest bone takes 36 bytes: an empty name's length, the parent, three position
        // floats and four rotation floats. With 100 bytes left a count of 3 is refused, as 100 /
        // 36 gives 2.
        const uint32_t n = r.Count(4 + 4 + 12 + 16);
        for (uint32_t i = 0; i < n; ++i) {
            s.Names.push_back(r.Str());
            const int parent = static_cast<int>(r.U32());
            // A bone may name only an earlier bone or -1, so bone 2 accepts -1, 0 or 1 and bone 0
            // only -1. This rules out cycles and lets ModelPoses work in a single pass.
            if (parent >= static_cast<int>(i) || parent < -1) return std::nullopt;
            s.Parents.push_back(parent);
            Vec3 p;
            for (int k = 0; k < 3; ++k)
                p[k] = r.F32();
            s.Positions.push_back(p);
            Quat q;
            q.x = r.F32();
            q.y = r.F32();
            q.z = r.F32();
            q.w = r.F32();
            s.Rotations.push_back(q);
        }
        return s;
    } catch (const ByteUnderflow&) {
        return std::nullopt;
    }
}

std::vector<uint8_t> EncodePng(const ImageData& image) {
    std::vector<uint8_t> out;
    // The PNG writer hands over its output through this callback, which appends, so the result is
    // right however many pieces arrive.
    auto sink = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(context);
        bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    stbi_write_png_to_func(sink, &out, image.Width, image.Height, 4, image.Pixels.data(), image.Width * 4);
    return out;
}

std::optional<ImageData> DecodePng(const uint8_t* data, size_t size) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes the library return four channels whatever the file has; `channels`
    // receives the file's own count and is not used.
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (pixels == nullptr) return std::nullopt;
    ImageData image;
    image.Width = w;
    image.Height = h;
    // The pixels are copied because the library owns its buffer, which must be released with
    // stbi_image_free.
    image.Pixels.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return image;
}

}  // namespace BundleCodec
}  // namespace engine
