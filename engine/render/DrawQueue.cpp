/*
 * Collects draw items, then sorts, culls, merges and draws them for one view. Add fills the list;
 * Execute prepares the target through BeginView, has SortedKeys turn the surviving items into
 * ordered keys, and walks those keys, merging neighbours that Mergeable accepts and setting
 * material state only where it changes. Keys refer to items by index, so the list must not change
 * during that walk. Triangles drawn are also counted across queues and views, to flush the GL
 * commands at a set interval.
 */
#include "engine/render/DrawQueue.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <tuple>

#include "engine/render/GpuMesh.h"
#include "engine/render/Material.h"
#include "engine/render/RenderState.h"
#include "engine/render/RenderTarget.h"

namespace engine {
namespace {

int64_t g_handOverEvery = 0;
int64_t g_sinceHandOver = 0;  // triangles drawn since the last flush

}  // namespace

// Zero turns the periodic flush off, and negative values count as zero.
void DrawQueue::SetHandOverEvery(int64_t triangles) {
    g_handOverEvery = std::max<int64_t>(0, triangles);
}

int64_t DrawQueue::HandOverEvery() {
    return g_handOverEvery;
}

RenderStats& RenderStats::operator+=(const RenderStats& other) {
    Draws += other.Draws;
    Triangles += other.Triangles;
    Culled += other.Culled;
    MaterialChanges += other.MaterialChanges;
    return *this;
}

struct DrawQueue::Key {
    int Queue;
    int SortOrder;
    const void* Shader;
    const void* Material;
    float Depth;  ///< view-space distance, negated for transparent items
    uint32_t Index;

    // Opaque items group by shader and material to save state changes; the pointer order itself
    // means nothing. Index comes last because std::sort is not stable: full ties then keep the
    // order in which they were added, and no two keys compare equal.
    bool operator<(const Key& o) const {
        // Transparent queues ignore shader and material: depth alone decides.
        bool transparent = Queue >= RenderQueue::Transparent;
        if (Queue != o.Queue) return Queue < o.Queue;
        if (SortOrder != o.SortOrder) return SortOrder < o.SortOrder;
        if (!transparent) {
            if (Shader != o.Shader) return Shader < o.Shader;
            if (Material != o.Material) return Material < o.Material;
        }
        if (Depth != o.Depth) return Depth < o.Depth;
        return Index < o.Index;
    }
};

// Material and properties are compared by pointer, so equal values in separate blocks do not
// merge. The model matrix must match because a merged draw uploads just one. Meshes are
// dereferenced unchecked, which holds because SortedKeys drops items without one.
bool DrawQueue::Mergeable(const DrawItem& a, const DrawItem& b) {
    const auto whole = [](const DrawItem& item) {
        return item.Mesh->Dynamic() && item.Submesh < 0 && !item.Bones && item.Mesh->IndexCount() > 0;
    };
    return a.Material == b.Material && a.Properties == b.Properties && a.Model == b.Model && whole(a) &&
           whole(b);
}

void DrawQueue::Add(std::shared_ptr<const GpuMesh> mesh, int submesh,
                    std::shared_ptr<const engine::Material> material, const Mat4& model,
                    std::shared_ptr<const PropertyBlock> properties) {
    DrawItem item;
    item.Mesh = std::move(mesh);
    item.Submesh = submesh;
    item.Material = std::move(material);
    item.Model = model;
    item.Properties = std::move(properties);
    _items.push_back(std::move(item));
}

void BeginView(const RenderView& view) {
    if (view.Target)
        view.Target->Bind();
    else
        RenderTarget::BindScreen();
    int width = view.Target ? view.Target->Width() : view.ScreenWidth;
    int height = view.Target ? view.Target->Height() : view.ScreenHeight;
    // A viewport with no width or height stands for the whole target, and its X and Y are then
    // ignored.
    bool whole = view.ViewportWidth <= 0 || view.ViewportHeight <= 0;
    int x = whole ? 0 : view.ViewportX, y = whole ? 0 : view.ViewportY;
    int w = whole ? width : view.ViewportWidth, h = whole ? height : view.ViewportHeight;
    glViewport(x, y, w, h);
    if (view.Clear == ClearFlags::None) return;
    // Clears obey the scissor and the write masks, so open both first.
    glEnable(GL_SCISSOR_TEST);
    // glClear ignores the viewport, so the scissor is what confines the clear to this view's
    // rectangle.
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    GLbitfield bits = GL_DEPTH_BUFFER_BIT;
    if (view.Clear == ClearFlags::ColorAndDepth) {
        const Color& c = view.ClearColor;
        glClearColor(c.R, c.G, c.B, c.A);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    glClear(bits);
    glDisable(GL_SCISSOR_TEST);
    // The calls above changed the write masks and scissor directly, not through RenderState.
    RenderState::Reset();
}

// Items without a mesh or material end here, so Execute can dereference both freely.
std::vector<DrawQueue::Key> DrawQueue::SortedKeys(const RenderView& view, const Frustum& frustum) {
    std::vector<Key> keys;
    keys.reserve(_items.size());
    const GlobalShaderValues& globals = GlobalShaderValues::Instance();
    for (uint32_t i = 0; i < _items.size(); ++i) {
        const DrawItem& item = _items[i];
        if (!item.Mesh || !item.Material) continue;
        if (!globals.Draws(*item.Material->Shader())) continue;
        Bounds local{item.Mesh->BoundsMin(), item.Mesh->BoundsMax()};
        // Skinned meshes move away from their bind pose, so their bounds say little: never cull them.
        if (view.Cull && !item.Bones && !frustum.Intersects(local.Transformed(item.Model))) {
            ++_stats.Culled;
            continue;
        }
        // Depth is taken at the centre of the bounds, one value for the whole item, so large or
        // interlocking transparent meshes are ordered only roughly.
        float depth = (view.View * item.Model * Vec4(local.Center(), 1)).z;
        int queue = item.Material->Queue();
        // Negating puts far items first, as blending needs: depths 5 and 9 become -5 and -9, and
        // the one at 9 is drawn first.
        if (queue >= RenderQueue::Transparent) depth = -depth;
        keys.push_back({queue, item.SortOrder, item.Material->Shader().get(), item.Material.get(), depth, i});
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

void DrawQueue::Execute(const RenderView& view) {
    Execute(view, &GlobalShaderValues::Instance());
}

void DrawQueue::Execute(const RenderView& view, const PropertySet* globals) {
    // Statistics start afresh, so they describe the latest Execute alone.
    _stats = {};
    BeginView(view);
    RenderState::Reset();
    Mat4 viewProjection = view.Projection * view.View;
    // The inverse of the view matrix maps camera space to the world, so its fourth column is the
    // camera's position.
    Vec3 cameraPosition = Vec3(glm::inverse(view.View)[3]);
    std::vector<Key> keys = SortedKeys(view, Frustum::FromMatrix(viewProjection));

    const Material* lastMaterial = nullptr;
    const PropertyBlock* lastBlock = nullptr;
    const ShaderProgram* program = nullptr;
    std::vector<const GpuMesh*> run;
    for (size_t k = 0; k < keys.size(); ++k) {
        const DrawItem& item = _items[keys[k].Index];
        const Material& material = *item.Material;
        // Rebuilt geometry that follows on with every setting the same goes down in one draw.
        const GpuMesh* mesh = item.Mesh.get();
        // Only neighbours in sorted order are merged, which keeps the draw order intact. If keys
        // 3, 4 and 5 match, last stops at 5, one draw covers all three, and k moves to 5 so that
        // the loop goes on with 6.
        size_t last = k;
        while (last + 1 < keys.size() && Mergeable(item, _items[keys[last + 1].Index]))
            ++last;
        if (last > k) {
            run.clear();
            for (size_t m = k; m <= last; ++m)
                run.push_back(_items[keys[m].Index].Mesh.get());
            _merged.push_back(std::make_shared<GpuMesh>(MeshData{}, GpuMesh::Usage::Dynamic));
            _merged.back()->Merge(run);
            // The raw pointer stays valid when _merged grows, as the vector holds shared pointers
            // and the mesh itself does not move.
            mesh = _merged.back().get();
            k = last;
        }
        // lastMaterial starts as null, so the first item always enters here and program is set
        // before its use below.
        if (&material != lastMaterial || item.Properties.get() != lastBlock) {
            RenderState::ApplyFixed(material);
            const ShaderProgram& next = RenderState::UseProgram(material, globals);
            // GL keeps uniform values per program, so the view's matrices are sent again only when
            // the program changes, not for each material that shares it.
            if (&next != program) {
                glUniformMatrix4fv(next.Builtin(BuiltinUniform::ViewProjection), 1, GL_FALSE,
                                   glm::value_ptr(viewProjection));
                glUniformMatrix4fv(next.Builtin(BuiltinUniform::View), 1, GL_FALSE,
                                   glm::value_ptr(view.View));
                glUniformMatrix4fv(next.Builtin(BuiltinUniform::Projection), 1, GL_FALSE,
                                   glm::value_ptr(view.Projection));
                glUniform3fv(next.Builtin(BuiltinUniform::CameraPosition), 1, glm::value_ptr(cameraPosition));
                program = &next;
            }
            RenderState::ApplyValues(*program, item.Properties.get(), material, globals);
            if (&material != lastMaterial) ++_stats.MaterialChanges;
            lastMaterial = &material;
            lastBlock = item.Properties.get();
        }
        glUniformMatrix4fv(program->Builtin(BuiltinUniform::Model), 1, GL_FALSE, glm::value_ptr(item.Model));
        int normalLocation = program->Builtin(BuiltinUniform::NormalMatrix);
        // A negative location means that the shader has no such uniform, which saves the matrix
        // inverse. The inverse transpose keeps normals perpendicular to surfaces under uneven
        // scaling.
        if (normalLocation >= 0) {
            Mat3 normal = glm::transpose(glm::inverse(Mat3(item.Model)));
            glUniformMatrix3fv(normalLocation, 1, GL_FALSE, glm::value_ptr(normal));
        }
        int bonesLocation = program->Builtin(BuiltinUniform::Bones);
        if (bonesLocation >= 0 && item.Bones && !item.Bones->empty()) {
            // Bones beyond MaxBones are not uploaded.
            int count = std::min<int>(MaxBones, static_cast<int>(item.Bones->size()));
            glUniformMatrix4fv(bonesLocation, count, GL_FALSE, glm::value_ptr((*item.Bones)[0]));
        }
        mesh->Draw(item.Submesh);
        ++_stats.Draws;
        // A merged run has a negative Submesh, so the count is that of the whole merged mesh.
        size_t indices = item.Submesh < 0 ? mesh->IndexCount() : mesh->Submesh(item.Submesh).Count;
        _stats.Triangles += static_cast<int64_t>(indices / 3);
        g_sinceHandOver += static_cast<int64_t>(indices / 3);
        // The count restarts at zero without carrying the excess: with a limit of 1000, two draws
        // of 600 flush after the second and the extra 200 are forgotten.
        if (g_handOverEvery > 0 && g_sinceHandOver >= g_handOverEvery) {
            glFlush();
            g_sinceHandOver = 0;
        }
    }
    // Unbinding keeps later index buffer binds from altering the last mesh's vertex array.
    glBindVertexArray(0);
}

}  // namespace engine
