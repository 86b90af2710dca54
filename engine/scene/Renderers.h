#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/MeshData.h"
#include "engine/core/Component.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Frustum.h"
#include "engine/render/LineBuilder.h"

namespace engine {

class Camera;
class GpuMesh;
class Material;
class PropertyBlock;
struct Sprite;
class Texture;
class Transform;

/// Where renderers find what content names: meshes, materials and textures by "bundle/key". The asset
/// layer installs these; a key that leads nowhere gives null (the asset layer has logged it).
struct RenderAssets {
    std::function<std::shared_ptr<GpuMesh>(const std::string& key)> MeshOf;
    std::function<std::shared_ptr<const engine::MeshData>(const std::string& key)> MeshDataOf;
    std::function<std::shared_ptr<engine::Material>(const std::string& key)> MaterialOf;
    std::function<std::shared_ptr<engine::Texture>(const std::string& key)> TextureOf;
    static RenderAssets& Get();
};

/// Told when a renderer on the same object comes into a camera's view or leaves every view.
class VisibilityListener {
public:
    virtual ~VisibilityListener() = default;
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
};

/// What a renderer is asked to draw into for one camera.
struct RenderContext {
    const Camera* Viewer = nullptr;
    Mat4 View{1};
    Vec3 CameraPosition{0};
    DrawQueue* Queue = nullptr;
};

/// Something that draws: shares its materials with other renderers, may override values for itself
/// through a property block, and tells the components on its object when it becomes visible or invisible.
class Renderer : public Component {
public:
    std::vector<std::shared_ptr<Material>> Materials;
    /// Per-renderer overrides (a hit flash); made on first use.
    PropertyBlock& Block();
    bool HasBlock() const { return static_cast<bool>(_block); }
    int SortingOrder = 0;

    /// Content keys of the materials, resolved when the renderer wakes.
    std::vector<std::string> MaterialKeys;

    void Fields(FieldVisitor& visitor) override;

    /// The box it draws in, in world space.
    virtual Bounds WorldBounds() const = 0;
    /// Adds its draw items for one camera.
    virtual void Collect(RenderContext& context) = 0;
    /// Skinned and world-space effects move their geometry themselves, so the box test is skipped.
    virtual bool AlwaysDrawn() const { return false; }
    /// Whether any of it may lie in `frustum`: its world box against the planes, unless it knows better.
    virtual bool InView(const Frustum& frustum) const { return frustum.Intersects(WorldBounds()); }

    /// Seen by at least one camera in the last drawn frame.
    bool IsVisible() const { return _visible; }
    void SetSeen(bool seen);

    /// Every enabled renderer on an active object (the scene renderer walks these).
    static std::vector<Renderer*> All();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::shared_ptr<const PropertyBlock> SharedBlock() const { return _block; }
    /// One draw a submesh of `mesh` (one over all of it when it has none), each with its own material, the
    /// last one repeating; `bones` is the skinning palette, or null.
    void AddSubmeshes(RenderContext& context, const std::shared_ptr<GpuMesh>& mesh,
                      const std::shared_ptr<std::vector<Mat4>>& bones) const;

private:
    std::shared_ptr<PropertyBlock> _block;
    bool _visible = false;
    bool _listed = false;
};

/// A mesh drawn with one material per submesh.
class MeshRenderer : public Renderer {
public:
    std::string MeshKey;
    void SetMesh(std::shared_ptr<GpuMesh> mesh) { _mesh = std::move(mesh); }
    const std::shared_ptr<GpuMesh>& Mesh() const { return _mesh; }

    void Fields(FieldVisitor& visitor) override;
    Bounds WorldBounds() const override;
    /// Its mesh's own box, placed and turned as the object is.
    bool InView(const Frustum& frustum) const override;
    void Collect(RenderContext& context) override;

protected:
    void Awake() override;

private:
    std::shared_ptr<GpuMesh> _mesh;
};

/// A mesh bent by a skeleton: each frame the bones' matrices (found by name below RootBone) times the
/// mesh's inverse bind poses.
class SkinnedMeshRenderer : public Renderer {
public:
    std::string MeshKey;
    /// Where bones are looked for by name; this object when empty.
    Handle<Transform> RootBone;

    void SetMesh(std::shared_ptr<GpuMesh> mesh, std::shared_ptr<const MeshData> data);
    const std::shared_ptr<GpuMesh>& Mesh() const { return _mesh; }
    /// The mesh's arrays as loaded (bone names, bind poses, uvs), shared with whoever made it.
    const std::shared_ptr<const MeshData>& Data() const { return _data; }
    void Fields(FieldVisitor& visitor) override;
    Bounds WorldBounds() const override;
    /// One draw a submesh, each with its own material (the last one repeats), all on one bone palette.
    void Collect(RenderContext& context) override;
    /// Bound to bones, it is culled by the box around them; unbound, its pose is unknown, so it is drawn.
    bool AlwaysDrawn() const override { return _bones.empty(); }
    /// Finds the bones again (after a rig changed).
    void BindBones();
    size_t BoundBones() const { return _bones.size(); }

protected:
    void Awake() override;

private:
    std::shared_ptr<GpuMesh> _mesh;
    std::shared_ptr<const MeshData> _data;
    std::vector<Handle<Transform>> _bones;
    std::shared_ptr<std::vector<Mat4>> _palette;
};

/// A polyline drawn as a ribbon; points in world space unless UseWorldSpace is off.
class LineRenderer : public Renderer {
public:
    std::vector<Vec3> Points;
    bool UseWorldSpace = true;
    LineStyle Style;

    void Fields(FieldVisitor& visitor) override;
    Bounds WorldBounds() const override;
    void Collect(RenderContext& context) override;
    bool AlwaysDrawn() const override { return true; }

private:
    std::shared_ptr<GpuMesh> _mesh;
    MeshData _scratch;
};

/// A ribbon left behind a moving object: points are dropped as it moves and fade out after Time seconds.
class TrailRenderer : public Renderer {
public:
    float Time = 0.5f;
    float MinVertexDistance = 0.1f;
    LineStyle Style;

    void Clear() { _points.clear(); }
    size_t PointCount() const { return _points.size(); }
    void Fields(FieldVisitor& visitor) override;
    Bounds WorldBounds() const override;
    void Collect(RenderContext& context) override;
    bool AlwaysDrawn() const override { return true; }

protected:
    void LateUpdate() override;

private:
    struct Point {
        Vec3 Position;
        double Born;
    };
    std::vector<Point> _points;
    std::shared_ptr<GpuMesh> _mesh;
    MeshData _scratch;
};

/// A picture standing in the world (a shadow blob, a ground mark, an icon), tinted and pivoted; lies
/// in the object's x-y plane, or faces the camera with Billboard.
class SpriteRenderer : public Renderer {
public:
    std::string TextureKey;
    Vec2 Size{1, 1};
    Vec2 Pivot{0.5f, 0.5f};
    Color Tint;
    Vec4 Uv{0, 0, 1, 1};
    bool Billboard = false;

    void SetTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }
    /// Draws one picture of a cooked atlas: its page becomes the texture, its rectangle the uvs and its
    /// pivot the pivot; the size stays the renderer's own. Null leaves the renderer drawing nothing until
    /// the next picture.
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    /// The picture SetSprite gave, or null.
    const std::shared_ptr<const Sprite>& GetSprite() const { return _sprite; }
    void Fields(FieldVisitor& visitor) override;
    Bounds WorldBounds() const override;
    void Collect(RenderContext& context) override;
    bool AlwaysDrawn() const override { return Billboard; }

protected:
    void Awake() override;

private:
    std::shared_ptr<Texture> _texture;
    std::shared_ptr<const Sprite> _sprite;
    bool _drawsSprites = false;  // set by the first SetSprite: from then on no picture means no quad
    std::shared_ptr<GpuMesh> _mesh;
    MeshData _scratch;
};

/// Draws the particles of the particle system on its object as camera-facing quads, in one draw.
class ParticleRenderer : public Renderer {
public:
    void Fields(FieldVisitor& visitor) override;
    Bounds WorldBounds() const override;
    void Collect(RenderContext& context) override;
    bool AlwaysDrawn() const override { return true; }

private:
    std::shared_ptr<GpuMesh> _mesh;
    MeshData _scratch;
};

}  // namespace engine
