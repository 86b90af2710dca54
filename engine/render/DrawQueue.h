#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Frustum.h"

namespace engine {

class GpuMesh;
class Material;
class PropertyBlock;
class PropertySet;
class RenderTarget;

/// One thing to draw: a submesh with a material at a place. Holds what it draws alive until the queue is
/// cleared, so a renderer destroyed mid-frame cannot leave the queue pointing at nothing.
struct DrawItem {
    std::shared_ptr<const GpuMesh> Mesh;
    int Submesh = 0;  ///< negative draws every index
    std::shared_ptr<const engine::Material> Material;
    std::shared_ptr<const PropertyBlock> Properties;  ///< optional per-renderer overrides
    Mat4 Model{1};
    /// Skinning matrices (bone model matrix times inverse bind pose), at most MaxBones; null when rigid.
    std::shared_ptr<const std::vector<Mat4>> Bones;
    /// Orders items within one queue before anything else (sprites' sorting order, a UI layer).
    int SortOrder = 0;
};

enum class ClearFlags { None, Depth, ColorAndDepth };

/// Where and how a queue is drawn: a camera's matrices and its target.
struct RenderView {
    Mat4 View{1};
    Mat4 Projection{1};
    /// Pixels in the target; a zero width or height means the whole target.
    int ViewportX = 0, ViewportY = 0, ViewportWidth = 0, ViewportHeight = 0;
    /// Null draws to the window; then ScreenWidth and ScreenHeight give its size.
    std::shared_ptr<RenderTarget> Target;
    int ScreenWidth = 0, ScreenHeight = 0;
    ClearFlags Clear = ClearFlags::ColorAndDepth;
    Color ClearColor{0, 0, 0, 1};
    /// Skips items whose bounds lie outside the view.
    bool Cull = true;
};

/// What the last execution cost; the playtest driver reports draws and triangles.
struct RenderStats {
    int Draws = 0;
    int64_t Triangles = 0;
    int Culled = 0;
    /// Times the material (and with it the fixed state and values) changed between draws.
    int MaterialChanges = 0;

    RenderStats& operator+=(const RenderStats& other);
};

/// Collects draw items for one view and draws them in the order that costs least and looks right:
/// queues in order; opaque items by sort order, then shader, then material (so runs of one material set
/// nothing twice), then front to back; transparent items by sort order, then back to front. Items that
/// follow one another in that order and differ only in their rebuilt geometry (particles, trails, lines
/// sharing a material) are drawn as one: the same triangles in the same order, one draw call.
///
/// The scene renderer fills one per camera each frame; Clear empties it and lets go of what it held.
class DrawQueue {
public:
    void Add(DrawItem item) { _items.push_back(std::move(item)); }
    /// A rigid draw with an optional property block.
    void Add(std::shared_ptr<const GpuMesh> mesh, int submesh,
             std::shared_ptr<const engine::Material> material, const Mat4& model = Mat4{1},
             std::shared_ptr<const PropertyBlock> properties = nullptr);
    void Clear() {
        _items.clear();
        _merged.clear();
    }
    size_t Size() const { return _items.size(); }
    const std::vector<DrawItem>& Items() const { return _items; }

    /// Draws every item for `view`. `globals` defaults to the process's global values; null uses none.
    void Execute(const RenderView& view);
    void Execute(const RenderView& view, const PropertySet* globals);

    const RenderStats& Stats() const { return _stats; }

    /// Hands what has been drawn to the GL every this many triangles (across every queue of the process);
    /// 0, the default, never does. A renderer that sets up triangles on the calling thread and rasterises
    /// only what has been flushed, on threads of its own, then rasterises the first part of a frame while
    /// the rest is still being sent; a tiling GPU would rather have the whole frame at once.
    static void SetHandOverEvery(int64_t triangles);
    static int64_t HandOverEvery();

private:
    struct Key;
    std::vector<Key> SortedKeys(const RenderView& view, const Frustum& frustum);
    /// Whether `b`, drawn right after `a`, may share its draw: both whole dynamic meshes with one material,
    /// one property block, one model matrix and no bones.
    static bool Mergeable(const DrawItem& a, const DrawItem& b);

    std::vector<DrawItem> _items;
    RenderStats _stats;
    // Runs of items merged by Execute, kept as long as the queue: a buffer refilled while the frame is
    // still being drawn would make the driver wait for what it drew before.
    std::vector<std::shared_ptr<GpuMesh>> _merged;
};

/// Binds the view's target and viewport and clears as asked. Shared by everything that draws a pass.
void BeginView(const RenderView& view);

}  // namespace engine
