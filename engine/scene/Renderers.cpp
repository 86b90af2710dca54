/*
 * Turns the scene's renderer components into draw items. Renderers list themselves when enabled,
 * All prunes that list and returns the live ones, and Collect adds a renderer's items to the
 * context's queue. Mesh renderers queue one item per submesh with the object's matrix, while
 * lines, trails, sprites and particles build world-space geometry on the CPU and queue it as a
 * single dynamic mesh. Awake resolves stored keys through the hooks in RenderAssets, and leaves
 * alone what has already been set.
 */
#include "engine/scene/Renderers.h"

#include <algorithm>
#include <map>

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Billboard.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneRenderer.h"

namespace engine {
namespace {

// Holds handles instead of plain pointers, so that All can recognise an entry whose renderer is
// gone and drop it.
std::vector<Handle<Renderer>>& Listed() {
    static std::vector<Handle<Renderer>> renderers;
    return renderers;
}

/// Uploads `data` into `mesh` (made on first use) for geometry rebuilt every frame.
void UploadDynamic(std::shared_ptr<GpuMesh>& mesh, const MeshData& data) {
    if (!mesh) {
        mesh = std::make_shared<GpuMesh>(data, GpuMesh::Usage::Dynamic);
    } else {
        mesh->Update(data);
    }
}

/// Adds a draw of geometry rebuilt this frame (lines, trails, sprites, particles), in world space.
void AddDynamic(RenderContext& context, std::shared_ptr<GpuMesh>& mesh, const MeshData& data,
                std::shared_ptr<Material> material, std::shared_ptr<const PropertyBlock> block,
                int sortOrder) {
    // With nothing to draw, the mesh from an earlier frame is neither updated nor queued.
    if (!material || data.Indices.empty()) return;
    UploadDynamic(mesh, data);
    DrawItem item;
    item.Mesh = mesh;
    // The geometry has no submeshes, and AddSubmeshes uses -1 for that case as well. Model keeps
    // its default because the vertices are already in world space.
    item.Submesh = -1;
    item.Material = std::move(material);
    item.Properties = std::move(block);
    item.SortOrder = sortOrder;
    context.Queue->Add(std::move(item));
}

Bounds BoundsOf(const std::vector<Vec3>& points) {
    if (points.empty()) return {};
    // Starting from the first point, not from zero, keeps the origin out of the box: points at x =
    // 2 and x = 5 give 2..5.
    Bounds b{points.front(), points.front()};
    for (const Vec3& p : points) {
        b.Min = glm::min(b.Min, p);
        b.Max = glm::max(b.Max, p);
    }
    return b;
}

void VisitStyle(FieldVisitor& v, LineStyle& style) {
    v.Visit("StartWidth", style.StartWidth);
    v.Visit("EndWidth", style.EndWidth);
    v.Visit("StartColor", style.StartColor);
    v.Visit("EndColor", style.EndColor);
    // The enum is shown to the visitor as a flag and read back afterwards, so the same code serves
    // visitors that read the value and those that change it.
    bool tile = style.Uv == LineStyle::UvMode::Tile;
    v.Visit("TileUv", tile);
    style.Uv = tile ? LineStyle::UvMode::Tile : LineStyle::UvMode::Stretch;
    v.Visit("TileLength", style.TileLength);
    v.Visit("FaceAxis", style.FaceAxis);
}

}  // namespace

RenderAssets& RenderAssets::Get() {
    static RenderAssets assets;
    return assets;
}

// ---- Renderer

PropertyBlock& Renderer::Block() {
    // Made on first use, so a renderer whose block is never asked for carries none.
    if (!_block) _block = std::make_shared<PropertyBlock>();
    return *_block;
}

void Renderer::Fields(FieldVisitor& v) {
    v.Visit("Materials", MaterialKeys);
    v.Refers("Materials", "material");
    v.Visit("SortingOrder", SortingOrder);
}

void Renderer::Awake() {
    // Materials set before Awake win over the keys, and without a MaterialOf hook the keys are
    // left unresolved.
    if (!Materials.empty() || MaterialKeys.empty() || !RenderAssets::Get().MaterialOf) return;
    for (const std::string& key : MaterialKeys) {
        // A key that yields no material takes no slot, so those after it move up: if the second of
        // three keys fails, the third becomes material 1.
        if (auto material = RenderAssets::Get().MaterialOf(key)) Materials.push_back(std::move(material));
    }
}

void Renderer::OnEnable() {
    // Disabling does not remove the entry, so a renderer switched off and on before All next runs
    // is still in the list and must not be added twice.
    if (_listed) return;
    _listed = true;
    Listed().emplace_back(this);
}

void Renderer::OnDisable() {
    // An object that leaves the scene leaves every view.
    SetSeen(false);
}

void Renderer::SetSeen(bool seen) {
    // Listeners hear only of changes, so this may be called every frame with the same value.
    if (seen == _visible) return;
    _visible = seen;
    GameObject& owner = Owner();
    // Walks by index and reads the count afresh each round, as a listener may change the owner's
    // components while being called.
    for (size_t i = 0; i < owner.ComponentCount(); ++i) {
        if (auto* listener = dynamic_cast<VisibilityListener*>(&owner.ComponentAt(i))) {
            if (seen) {
                listener->OnBecameVisible();
            } else {
                listener->OnBecameInvisible();
            }
        }
    }
}

// Needs a mesh and at least one material: with none, Materials.size() - 1 would wrap around and
// the index would be out of range. The Collect methods check both before calling.
void Renderer::AddSubmeshes(RenderContext& context, const std::shared_ptr<GpuMesh>& mesh,
                            const std::shared_ptr<std::vector<Mat4>>& bones) const {
    const Mat4& model = GetTransform().LocalToWorld();
    // A mesh without submeshes still gets one item, marked -1 below.
    const size_t submeshes = std::max<size_t>(1, mesh->SubmeshCount());
    for (size_t i = 0; i < submeshes; ++i) {
        DrawItem item;
        item.Mesh = mesh;
        item.Submesh = mesh->SubmeshCount() == 0 ? -1 : static_cast<int>(i);
        // Submeshes beyond the last material reuse it: three submeshes with two materials take
        // materials 0, 1 and 1.
        item.Material = Materials[std::min(i, Materials.size() - 1)];
        item.Properties = SharedBlock();
        item.Model = model;
        item.Bones = bones;
        item.SortOrder = SortingOrder;
        context.Queue->Add(std::move(item));
    }
}

std::vector<Renderer*> Renderer::All() {
    auto& listed = Listed();
    std::vector<Renderer*> live;
    // The index moves on only when the entry stays, because erasing shifts the next one into its
    // place.
    for (size_t i = 0; i < listed.size();) {
        Renderer* renderer = listed[i].Get();
        if (renderer == nullptr || !renderer->IsActiveAndEnabled()) {
            // Clearing the flag lets OnEnable list the renderer again later.
            if (renderer != nullptr) renderer->_listed = false;
            listed.erase(listed.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A renderer whose owner is being destroyed is left out of the result but keeps its entry
        // until it is disabled or gone.
        if (!renderer->Owner().Destroying()) live.push_back(renderer);
        ++i;
    }
    return live;
}

// ---- MeshRenderer

void MeshRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v.Visit("Mesh", MeshKey);
    v.Refers("Mesh", "model");
}

void MeshRenderer::Awake() {
    Renderer::Awake();
    if (!_mesh && !MeshKey.empty() && RenderAssets::Get().MeshOf) _mesh = RenderAssets::Get().MeshOf(MeshKey);
}

Bounds MeshRenderer::WorldBounds() const {
    if (!_mesh) return {};
    return Bounds{_mesh->BoundsMin(), _mesh->BoundsMax()}.Transformed(GetTransform().LocalToWorld());
}

bool MeshRenderer::InView(const Frustum& frustum) const {
    if (!_mesh) return frustum.Intersects(Bounds{});
    // Passes the mesh's own box and the matrix separately; the world box of WorldBounds is
    // axis-aligned and grows around a rotated mesh.
    return frustum.Intersects(Bounds{_mesh->BoundsMin(), _mesh->BoundsMax()}, GetTransform().LocalToWorld());
}

void MeshRenderer::Collect(RenderContext& context) {
    if (!_mesh || Materials.empty()) return;
    AddSubmeshes(context, _mesh, nullptr);
}

// ---- SkinnedMeshRenderer

void SkinnedMeshRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v.Visit("Mesh", MeshKey);
    v.Refers("Mesh", "model");
    v.Visit("RootBone", RootBone);
}

// The mesh and the data must describe the same model: the data supplies the bone names and inverse
// bind poses for the mesh's vertices. Bones are bound again on each call because they follow the
// order of those names.
void SkinnedMeshRenderer::SetMesh(std::shared_ptr<GpuMesh> mesh, std::shared_ptr<const MeshData> data) {
    _mesh = std::move(mesh);
    _data = std::move(data);
    BindBones();
}

void SkinnedMeshRenderer::Awake() {
    Renderer::Awake();
    // Both hooks are required, since Collect draws nothing without the CPU data.
    if (!_mesh && !MeshKey.empty() && RenderAssets::Get().MeshOf && RenderAssets::Get().MeshDataOf) {
        SetMesh(RenderAssets::Get().MeshOf(MeshKey), RenderAssets::Get().MeshDataOf(MeshKey));
    }
}

// Looks the bones up by name once, under RootBone or else this object. Bones added or renamed
// afterwards are not found until SetMesh runs again.
void SkinnedMeshRenderer::BindBones() {
    _bones.clear();
    if (!_data) return;
    Transform& root = RootBone ? *RootBone : GetTransform();
    for (const std::string& name : _data->BoneNames) {
        // A null result is stored as well, which keeps the indices of _bones in line with
        // BoneNames and InverseBindPoses.
        Transform* bone = root.Owner().Name() == name ? &root : root.FindDeep(name);
        // A missing bone keeps the bind pose for its vertices rather than collapsing them.
        _bones.emplace_back(bone);
    }
    _palette = std::make_shared<std::vector<Mat4>>(_bones.size(), Mat4(1));
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    if (!_mesh) return {};
    Bounds box = Bounds{_mesh->BoundsMin(), _mesh->BoundsMax()}.Transformed(GetTransform().LocalToWorld());
    if (_bones.empty()) return box;
    // The animation may carry the skin anywhere its bones go (a leap, a dive): the box takes in every bone,
    // grown by the whole bind-pose size of the mesh, more than any part can reach from the bone it hangs on.
    const Vec3 reach = box.Max - box.Min;
    for (const Handle<Transform>& handle : _bones) {
        const Transform* bone = handle.Get();
        if (bone == nullptr) continue;
        const Vec3 at = bone->Position();
        box.Min = glm::min(box.Min, at - reach);
        box.Max = glm::max(box.Max, at + reach);
    }
    return box;
}

void SkinnedMeshRenderer::Collect(RenderContext& context) {
    if (!_mesh || Materials.empty() || !_data) return;
    // Skinned vertices are in the space of the mesh's object at bind time: bone world matrices are taken
    // relative to this renderer, and the renderer's own matrix places the result.
    const Mat4 worldToLocal = GetTransform().WorldToLocal();
    // A new palette each time, because items queued earlier share the old one and must not change
    // under them. If the renderer and a bone bound at its origin stand at x = 10 and the bone
    // moves to 12, the palette holds a shift of 2 and the model matrix adds the 10.
    auto palette = std::make_shared<std::vector<Mat4>>(_bones.size(), Mat4(1));
    for (size_t i = 0; i < _bones.size(); ++i) {
        Transform* bone = _bones[i].Get();
        // Skipped entries stay identity, so their vertices just follow the renderer's own matrix.
        if (bone == nullptr || i >= _data->InverseBindPoses.size()) continue;
        (*palette)[i] = worldToLocal * bone->LocalToWorld() * _data->InverseBindPoses[i];
    }
    _palette = palette;
    AddSubmeshes(context, _mesh, _palette);
}

// ---- LineRenderer

void LineRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v.Visit("Points", Points);
    v.Visit("UseWorldSpace", UseWorldSpace);
    VisitStyle(v, Style);
}

Bounds LineRenderer::WorldBounds() const {
    return BoundsOf(Points);
}

void LineRenderer::Collect(RenderContext& context) {
    if (Points.size() < 2) return;
    // Works on a copy: transforming Points itself would apply the object's matrix again on every
    // Collect.
    std::vector<Vec3> world = Points;
    if (!UseWorldSpace) {
        for (Vec3& p : world)
            p = GetTransform().TransformPoint(p);
    }
    // The build takes the camera's position, so the geometry is made anew for each context.
    LineBuilder::Build(world, Style, context.CameraPosition, _scratch);
    AddDynamic(context, _mesh, _scratch,
               Materials.empty() ? SceneRenderer::Get().DefaultMaterial("Line") : Materials.front(),
               SharedBlock(), SortingOrder);
}

// ---- TrailRenderer

void TrailRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v.Visit("Time", Time);
    v.Visit("MinVertexDistance", MinVertexDistance);
    VisitStyle(v, Style);
}

void TrailRenderer::LateUpdate() {
    // Qualified because the member Time, the trail's lifetime in seconds, hides the class.
    const double now = engine::Time::Now();
    const Vec3 here = GetTransform().Position();
    if (_points.empty() || glm::distance(_points.back().Position, here) >= MinVertexDistance) {
        _points.push_back({here, now});
    } else {
        _points.back() = {here, now};  // the head follows the object between drops
    }
    // Points are appended in order of time, so the oldest is in front and the loop can stop at the
    // first one young enough. With a Time of 2, a point born at 10 goes once now has passed 12.
    while (!_points.empty() && now - _points.front().Born > Time)
        _points.erase(_points.begin());
}

Bounds TrailRenderer::WorldBounds() const {
    std::vector<Vec3> points;
    for (const Point& p : _points)
        points.push_back(p.Position);
    return BoundsOf(points);
}

void TrailRenderer::Collect(RenderContext& context) {
    if (_points.size() < 2) return;
    std::vector<Vec3> points;
    // Newest first, so the style's start is the head of the trail.
    for (auto it = _points.rbegin(); it != _points.rend(); ++it)
        points.push_back(it->Position);
    LineBuilder::Build(points, Style, context.CameraPosition, _scratch);
    AddDynamic(context, _mesh, _scratch,
               Materials.empty() ? SceneRenderer::Get().DefaultMaterial("Line") : Materials.front(),
               SharedBlock(), SortingOrder);
}

// ---- SpriteRenderer

void SpriteRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v.Visit("Texture", TextureKey);
    v.Refers("Texture", "icon");
    v.Visit("Size", Size);
    v.Visit("Pivot", Pivot);
    v.Visit("Tint", Tint);
    v.Visit("Uv", Uv);
    v.Visit("Billboard", Billboard);
}

// Shows a sprite from an atlas page and takes over its Uv and Pivot, replacing values set before;
// Size is left as it is. Null clears the texture, and Collect then draws nothing.
void SpriteRenderer::SetSprite(std::shared_ptr<const Sprite> sprite) {
    // One texture a page, shared by every renderer that draws from it while any does.
    static std::map<const ImageData*, std::weak_ptr<Texture>> pages;
    // Tells a cleared sprite from a renderer that never used one, which still draws its quad.
    _drawsSprites = true;
    _sprite = std::move(sprite);
    _texture = nullptr;
    if (!_sprite || !_sprite->Texture) return;
    // A page seen for the first time gets an empty entry, whose lock yields null just as an
    // expired one does, so both lead to the upload below. The map holds weak pointers and so keeps
    // no texture alive by itself.
    std::weak_ptr<Texture>& page = pages[_sprite->Texture.get()];
    _texture = page.lock();
    if (!_texture) {
        _texture = Texture::FromImage(*_sprite->Texture);
        page = _texture;
    }
    const Vec2 lo = _sprite->UvMin(), hi = _sprite->UvMax();
    Uv = {lo.x, lo.y, hi.x, hi.y};
    Pivot = _sprite->Pivot;
}

void SpriteRenderer::Awake() {
    Renderer::Awake();
    // A texture that SetSprite assigned before Awake is kept.
    if (!_texture && !TextureKey.empty() && RenderAssets::Get().TextureOf)
        _texture = RenderAssets::Get().TextureOf(TextureKey);
}

Bounds SpriteRenderer::WorldBounds() const {
    // The corners relative to the pivot, before the object's matrix: a Pivot of 0.5, 0.5 and a
    // Size of 2 x 1 give -1, -0.5 to 1, 0.5. The small z range keeps the box from being flat.
    const Vec2 lo = -Pivot * Size, hi = (Vec2(1) - Pivot) * Size;
    return Bounds{Vec3(lo, -0.01f), Vec3(hi, 0.01f)}.Transformed(GetTransform().LocalToWorld());
}

void SpriteRenderer::Collect(RenderContext& context) {
    if (_drawsSprites && !_sprite) return;
    std::shared_ptr<Material> material =
        Materials.empty() ? SceneRenderer::Get().DefaultMaterial("Sprite") : Materials.front();
    if (!material) return;
    _scratch.Clear();
    Vec3 right, up;
    const Transform& t = GetTransform();
    if (Billboard) {
        BillboardBuilder::CameraAxes(context.View, right, up);
    } else {
        right = t.Right();
        up = t.Up();
    }
    const Vec3 scale = t.LossyScale();
    // The quad is built around its centre, so the pivot's offset is applied here. With a Pivot.y
    // of 0, a height of 2 and a scale of 1, the centre lies 1 above the object's position.
    const Vec3 centre = t.Position() + right * ((0.5f - Pivot.x) * Size.x * scale.x) +
                        up * ((0.5f - Pivot.y) * Size.y * scale.y);
    // Qualified because the member Billboard hides the type.
    engine::Billboard quad;
    quad.Center = centre;
    quad.Size = Size * Vec2(scale);
    quad.Color = Tint;
    quad.Uv = Uv;
    BillboardBuilder::Append(_scratch, quad, right, up);
    // Setting the texture on a copy leaves the renderer's own block unchanged; _MainTex from the
    // sprite replaces one set there.
    auto block = std::make_shared<PropertyBlock>();
    if (HasBlock()) *block = *SharedBlock();
    if (_texture) block->SetTexture("_MainTex", _texture);
    AddDynamic(context, _mesh, _scratch, material, block, SortingOrder);
}

// ---- ParticleRenderer

void ParticleRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
}

Bounds ParticleRenderer::WorldBounds() const {
    const auto* system = Owner().GetComponent<ParticleSystem>();
    if (system == nullptr) return {};
    std::vector<Vec3> points;
    for (const Particle& p : system->Particles())
        points.push_back(p.Position);
    return BoundsOf(points);
}

void ParticleRenderer::Collect(RenderContext& context) {
    const auto* system = Owner().GetComponent<ParticleSystem>();
    if (system == nullptr || system->Particles().empty()) return;
    std::shared_ptr<Material> material =
        Materials.empty()
            ? SceneRenderer::Get().DefaultMaterial(system->Additive ? "ParticleAdditive" : "Particle")
            : Materials.front();
    if (!material) return;
    Vec3 right, up;
    // The axes depend only on the view, so one pair serves all the particles.
    BillboardBuilder::CameraAxes(context.View, right, up);
    _scratch.Clear();
    const bool local = system->SimulationSpace == ParticleSystem::Space::Local;
    for (const Particle& p : system->Particles()) {
        engine::Billboard quad;
        // Local particles are stored relative to the object and move with it; the others are
        // already in world space.
        quad.Center = local ? GetTransform().TransformPoint(p.Position) : p.Position;
        const float size = system->SizeOf(p);
        quad.Size = {size, size};
        quad.RotationDegrees = p.Rotation;
        quad.Color = system->ColorOf(p);
        BillboardBuilder::Append(_scratch, quad, right, up);
    }
    // All the quads share one mesh and one material, so the whole system is a single draw item.
    AddDynamic(context, _mesh, _scratch, material, SharedBlock(), SortingOrder);
}

}  // namespace engine
