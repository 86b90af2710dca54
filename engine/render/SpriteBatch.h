#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawQueue.h"

namespace engine {

class Material;
class ShaderLibrary;
class Texture;

/// A rectangle in the batch's units: UI units (top left origin, y down) for windows, world units for
/// world sprites drawn flat.
struct Rect {
    float X = 0, Y = 0, Width = 0, Height = 0;

    bool Contains(float x, float y) const { return x >= X && y >= Y && x < X + Width && y < Y + Height; }
    Rect Intersect(const Rect& other) const;
};

/// One tinted quad, optionally 9-sliced so that its corners keep their size as it stretches.
struct SpriteDraw {
    Rect Destination;
    /// u0, v0, u1, v1: v0 at the destination's first (top) edge, as ImageData rows run.
    Vec4 Uv{0, 0, 1, 1};
    Color Tint;
    /// Slice edges in destination units: left, top, right, bottom. Zero draws one plain quad.
    Vec4 Border{0};
    /// The same edges in texture coordinates.
    Vec4 UvBorder{0};
};

/// Gathers quads that share a texture and material into as few draws as it can, for the UI and world
/// sprites. A draw is issued only when the texture, the material or the clip changes, or at End.
///
/// Lives as long as its owner (the UI renderer); Begin and End bracket one pass. Textures and materials
/// given are held until the quads using them are drawn. Colours are drawn premultiplied.
class SpriteBatch {
public:
    /// `material` uses the "Sprite" shader or one that reads the same inputs.
    explicit SpriteBatch(std::shared_ptr<Material> material);
    /// A material for 2D quads: premultiplied blending, no depth, no culling, the overlay queue.
    static std::shared_ptr<Material> MakeMaterial(ShaderLibrary& library,
                                                  const std::string& shader = "Sprite");
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    /// Starts a pass into `view`'s target (cleared as it says) with `viewProjection` mapping the batch's
    /// units to the screen.
    void Begin(const Mat4& viewProjection, const RenderView& view);
    void Draw(const std::shared_ptr<Texture>& texture, const SpriteDraw& sprite);
    /// A free quad: corners top left, top right, bottom right, bottom left; uv as in SpriteDraw.
    void DrawQuad(const std::shared_ptr<Texture>& texture, const Vec3 corners[4], const Vec4& uv,
                  const Color& tint);
    /// A free quad with its own texture coordinate at each corner (radial fills, polygons); a triangle is a
    /// quad whose last two corners are the same.
    void DrawQuad(const std::shared_ptr<Texture>& texture, const Vec3 corners[4], const Vec2 uvs[4],
                  const Color& tint);
    /// Draws the following quads with another material (text, a greyed look); null goes back to the
    /// batch's own.
    void SetMaterial(std::shared_ptr<Material> material);
    const std::shared_ptr<Material>& DefaultMaterial() const { return _defaultMaterial; }
    const std::shared_ptr<Material>& CurrentMaterial() const { return _material; }
    /// Clips the following quads to `rect` (in batch units) inside the current clip.
    void PushClip(const Rect& rect);
    void PopClip();
    void End();

    /// Draws and quads of the pass since Begin.
    const RenderStats& Stats() const { return _stats; }
    int Quads() const { return _quads; }

private:
    struct Vertex;
    void Flush();
    void ApplyClip();
    void Quad(const std::shared_ptr<Texture>& texture, float x0, float y0, float x1, float y1, const Vec4& uv,
              const Color& tint);

    std::shared_ptr<Material> _defaultMaterial;
    std::shared_ptr<Material> _material;
    std::shared_ptr<Texture> _texture;
    std::vector<Vertex> _vertices;
    std::vector<Rect> _clips;
    Mat4 _viewProjection{1};
    RenderView _view;
    RenderStats _stats;
    int _quads = 0;
    bool _began = false;
    unsigned _vao = 0;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
};

}  // namespace engine
