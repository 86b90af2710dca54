/*
 * Packs mesh arrays into one interleaved vertex buffer and an index buffer, and draws ranges of
 * them. Update checks and converts the data; a static mesh goes to the GL at once, while a dynamic
 * one keeps its converted arrays and marks them unsent. Merge joins such kept arrays from several
 * meshes, and the first Draw with something to show sends them. Construction, destruction, Draw
 * and a static Update call the GL, so they need its context current.
 */
#include "engine/render/GpuMesh.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

// Field types must match the sizes and GL types given to attribute() in the constructor; offsets
// follow through offsetof. Bytes and shorts keep colour and weights to 12 bytes where floats would
// take 32.
struct GpuMesh::Vertex {
    Vec3 Position;
    Vec3 Normal;
    glm::u8vec4 Color;
    Vec2 Uv;
    glm::u8vec4 BoneIndices;
    glm::u16vec4 BoneWeights;
};

namespace {

// Adding 0.5 before truncating rounds to the nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives
// 255.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}

uint16_t ToShort(float v) {
    return static_cast<uint16_t>(Clamp01(v) * 65535.0f + 0.5f);
}

// Optional arrays may be empty but otherwise need one entry per position. Update calls this before
// changing anything, so a throw leaves the old contents in place.
void Check(const MeshData& data) {
    size_t n = data.Positions.size();
    auto bad = [n](size_t size) { return size != 0 && size != n; };
    if (bad(data.Normals.size()) || bad(data.Colors.size()) || bad(data.Uvs.size()) ||
        bad(data.BoneIndices.size()) || bad(data.BoneWeights.size()))
        throw std::invalid_argument("mesh arrays differ in length from its positions");
    for (uint32_t index : data.Indices)
        if (index >= n) throw std::invalid_argument("mesh index past its last vertex");
    for (const MeshData::Range& range : data.Submeshes)
        if (size_t{range.First} + range.Count > data.Indices.size())
            throw std::invalid_argument("submesh past the last index");
}

}  // namespace

GpuMesh::GpuMesh(const MeshData& data, Usage usage) : _usage(usage) {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // The vertex array records this binding, so it has to be bound first; Draw then binds the
    // vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    auto attribute = [](unsigned slot, int size, GLenum type, bool normalized, size_t offset) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, size, type, normalized, sizeof(Vertex), reinterpret_cast<void*>(offset));
    };
    attribute(VertexSlot::Position, 3, GL_FLOAT, false, offsetof(Vertex, Position));
    attribute(VertexSlot::Normal, 3, GL_FLOAT, false, offsetof(Vertex, Normal));
    attribute(VertexSlot::Color, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, Color));
    attribute(VertexSlot::Uv, 2, GL_FLOAT, false, offsetof(Vertex, Uv));
    // Not normalized, so bone 3 reaches the shader as 3.0, whereas colours and weights are scaled
    // back to 0..1.
    attribute(VertexSlot::BoneIndices, 4, GL_UNSIGNED_BYTE, false, offsetof(Vertex, BoneIndices));
    attribute(VertexSlot::BoneWeights, 4, GL_UNSIGNED_SHORT, true, offsetof(Vertex, BoneWeights));
    glBindVertexArray(0);
    Update(data);
}

GpuMesh::~GpuMesh() {
    glDeleteVertexArrays(1, &_vao);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
}

void GpuMesh::Update(const MeshData& data) {
    Check(data);
    Upload(data);
    _submeshes = data.Submeshes;
    // A mesh without submeshes gets one over all its indices, so Draw(0) works for it too.
    if (_submeshes.empty()) _submeshes.push_back({0, static_cast<uint32_t>(data.Indices.size())});
    _skinned = !data.BoneWeights.empty();
    _boundsMin = data.BoundsMin;
    _boundsMax = data.BoundsMax;
    // Equal corners count as bounds not given, and are worked out from the positions.
    if (_boundsMin == _boundsMax && !data.Positions.empty()) {
        MeshData copy;
        copy.Positions = data.Positions;
        copy.ComputeBounds();
        _boundsMin = copy.BoundsMin;
        _boundsMax = copy.BoundsMax;
    }
}

void GpuMesh::Upload(const MeshData& data) {
    // A dynamic mesh converts into the storage it keeps, which stays as large as its largest contents.
    std::vector<Vertex> scratch;
    std::vector<Vertex>& vertices = _usage == Usage::Dynamic ? _sentVertices : scratch;
    vertices.resize(data.Positions.size());
    size_t blended = 0;
    for (size_t i = 0; i < vertices.size(); ++i) {
        Vertex& v = vertices[i];
        v.Position = data.Positions[i];
        v.Normal = data.Normals.empty() ? Up : data.Normals[i];
        Color c = data.Colors.empty() ? Color{} : data.Colors[i];
        v.Color = {ToByte(c.R), ToByte(c.G), ToByte(c.B), ToByte(c.A)};
        v.Uv = data.Uvs.empty() ? Vec2{0} : data.Uvs[i];
        v.BoneIndices = data.BoneIndices.empty() ? glm::u8vec4{0} : data.BoneIndices[i];
        Vec4 w = data.BoneWeights.empty() ? Vec4{0} : data.BoneWeights[i];
        v.BoneWeights = {ToShort(w.x), ToShort(w.y), ToShort(w.z), ToShort(w.w)};
        if (!data.BoneWeights.empty() && w != Vec4(1, 0, 0, 0)) ++blended;
    }
    // The lit shaders skin each vertex by its first bone alone, which is all our rigs need (the cook binds
    // every shape wholly to one bone) and costs a quarter of a four-bone blend on the software renderer.
    if (blended > 0)
        Log::Warning(
            "a skinned mesh blends {} of its {} vertices between bones; only the first bone moves them",
            blended, vertices.size());
    if (_usage == Usage::Dynamic) {
        // Kept for Merge and sent at the first draw: most dynamic meshes (particles of one material) are
        // drawn merged with their neighbours and never need buffers of their own this frame.
        _sentIndices.assign(data.Indices.begin(), data.Indices.end());
        // Draw reads _indexCount before it sends, so a stale zero would make it return early and
        // never send.
        _vertexCount = _sentVertices.size();
        _indexCount = _sentIndices.size();
        _unsent = true;
        return;
    }
    Send(vertices, data.Indices);
}

// Vertices are copied untransformed, so the parts must share a model matrix. This mesh must not be
// among them, because its own arrays are emptied first.
void GpuMesh::Merge(const std::vector<const GpuMesh*>& parts) {
    if (_usage != Usage::Dynamic) throw std::logic_error("only a dynamic mesh takes merged parts");
    _sentVertices.clear();
    _sentIndices.clear();
    _boundsMin = _boundsMax = Vec3(0);
    bool first = true;
    for (const GpuMesh* part : parts) {
        if (part->_usage != Usage::Dynamic) throw std::logic_error("only dynamic meshes can be merged");
        // Indices shift by the vertices already joined: after a part with 4 vertices, index 2 of
        // the next becomes 6.
        const auto base = static_cast<uint32_t>(_sentVertices.size());
        _sentVertices.insert(_sentVertices.end(), part->_sentVertices.begin(), part->_sentVertices.end());
        for (uint32_t index : part->_sentIndices)
            _sentIndices.push_back(base + index);
        // The first part replaces the zero bounds; otherwise a box from 5 to 6 would grow to reach
        // from 0 to 6.
        _boundsMin = first ? part->_boundsMin : glm::min(_boundsMin, part->_boundsMin);
        _boundsMax = first ? part->_boundsMax : glm::max(_boundsMax, part->_boundsMax);
        first = false;
    }
    _vertexCount = _sentVertices.size();
    _indexCount = _sentIndices.size();
    _unsent = true;
    _submeshes.assign(1, {0, static_cast<uint32_t>(_sentIndices.size())});
    _skinned = false;
}

void GpuMesh::Send(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices) const {
    GLenum usage = _usage == Usage::Dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    size_t vertexBytes = vertices.size() * sizeof(Vertex);
    // Capacity counts vertices and never shrinks: with room for 100, 60 are written in place and
    // 120 reallocate.
    if (vertices.size() > _vertexCapacity) {
        glBufferData(GL_ARRAY_BUFFER, vertexBytes, vertices.data(), usage);
        _vertexCapacity = vertices.size();
    } else if (vertexBytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, vertices.data());
    }
    _vertexCount = vertices.size();

    // 16-bit indices whenever they fit: half the bandwidth, and all a phone is sure to have.
    bool wide = vertices.size() > 65535;
    size_t indexBytes = indices.size() * (wide ? 4 : 2);
    std::vector<uint16_t> narrow;
    const void* source = indices.data();
    if (!wide) {
        // Nothing is lost in narrowing, since each index lies below the vertex count, here at most
        // 65535.
        narrow.assign(indices.begin(), indices.end());
        source = narrow.data();
    }
    // Capacity counts indices, not bytes, so a change of width must reallocate: room for 1000
    // short indices is 2000 bytes, but 1000 wide ones need 4000.
    if (wide != _wideIndices || indices.size() > _indexCapacity) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, source, usage);
        _indexCapacity = indices.size();
    } else if (indexBytes > 0) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, source);
    }
    _wideIndices = wide;
    _indexCount = indices.size();
    glBindVertexArray(0);
}

void GpuMesh::Draw(int submesh) const {
    MeshData::Range range{0, static_cast<uint32_t>(_indexCount)};
    if (submesh >= 0) range = _submeshes.at(submesh);
    if (range.Count == 0) return;
    // Later draws reuse the buffers until the next Update or Merge. Send leaves no vertex array
    // bound, so the bind below has to follow it.
    if (_unsent) {
        Send(_sentVertices, _sentIndices);
        _unsent = false;
    }
    glBindVertexArray(_vao);
    size_t size = _wideIndices ? 4 : 2;
    // The offset is in bytes: a First of 30 becomes 60 with short indices and 120 with wide ones.
    glDrawElements(GL_TRIANGLES, range.Count, _wideIndices ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                   reinterpret_cast<void*>(size_t{range.First} * size));
}

}  // namespace engine
