#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/MeshData.h"

namespace engine {

/// Vertex attribute slots every built-in shader declares with layout(location = N).
namespace VertexSlot {
constexpr unsigned Position = 0;
constexpr unsigned Normal = 1;
constexpr unsigned Color = 2;
constexpr unsigned Uv = 3;
constexpr unsigned BoneIndices = 4;
constexpr unsigned BoneWeights = 5;
}  // namespace VertexSlot

/// A MeshData on the GPU: one interleaved vertex buffer, one index buffer and a vertex array.
///
/// Owned by shared_ptr: the asset cache and every draw item that shows it. Arrays missing from the
/// MeshData get neutral values (white colour, up normal, zero uv, bone 0 with no weight), so every shader
/// can read every slot. Front faces wind clockwise as seen from outside. Dynamic meshes (lines, trails,
/// particles, merged parts) are refilled with Update and reach the GPU when first drawn after it; the
/// buffers grow as needed and never shrink. Destroy while the GL context exists.
class GpuMesh {
public:
    enum class Usage { Static, Dynamic };

    explicit GpuMesh(const MeshData& data, Usage usage = Usage::Static);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    /// Replaces the whole contents.
    void Update(const MeshData& data);
    /// Replaces the whole contents with `parts` one after another, each with all its indices, so that one
    /// draw of this mesh puts down the very triangles, in the same order, that drawing the parts in turn
    /// would. Every part must be dynamic (they keep their vertices for this); this mesh must be too.
    void Merge(const std::vector<const GpuMesh*>& parts);

    bool Dynamic() const { return _usage == Usage::Dynamic; }

    size_t VertexCount() const { return _vertexCount; }
    size_t IndexCount() const { return _indexCount; }
    size_t SubmeshCount() const { return _submeshes.size(); }
    MeshData::Range Submesh(size_t index) const { return _submeshes.at(index); }
    bool Skinned() const { return _skinned; }
    Vec3 BoundsMin() const { return _boundsMin; }
    Vec3 BoundsMax() const { return _boundsMax; }

    /// Draws one submesh (or every index when `submesh` is negative) with whatever program is bound.
    void Draw(int submesh) const;

private:
    struct Vertex;
    void Upload(const MeshData& data);
    void Send(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices) const;

    // A dynamic mesh keeps its contents, as they go to the GPU, for Merge; a static one keeps nothing.
    std::vector<Vertex> _sentVertices;
    std::vector<uint32_t> _sentIndices;
    // Set when a dynamic mesh's contents changed since they were last sent; the buffers' sizes and index
    // width follow what was sent. Sending at the first draw is a cache of the contents, hence mutable.
    mutable bool _unsent = false;

    Usage _usage;
    unsigned _vao = 0;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    mutable size_t _vertexCapacity = 0;
    mutable size_t _indexCapacity = 0;
    mutable size_t _vertexCount = 0;
    mutable size_t _indexCount = 0;
    mutable bool _wideIndices = false;
    bool _skinned = false;
    std::vector<MeshData::Range> _submeshes;
    Vec3 _boundsMin{0};
    Vec3 _boundsMax{0};
};

}  // namespace engine
