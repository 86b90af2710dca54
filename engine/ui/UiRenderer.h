#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/assets/MeshData.h"
#include "engine/render/DrawQueue.h"
#include "engine/ui/Painter.h"
#include "engine/ui/Widget.h"

namespace engine {

class Font;
class Material;
class ShaderLibrary;
class SpriteBatch;
class TextRenderer;
class Transform;
class Texture;
struct TextLayout;

/// A 3D object shown inside the UI: the object's renderers are drawn where the wrapper sits, one UI unit
/// to one world unit (y up), depth-tested against each other only.
///
/// The object stays in its scene and is held by handle, so it may die first. Setting it moves it and its
/// children to the UI layer, which world cameras leave out: it is drawn here only, never a second time
/// at its place in the world.
class Wrapper3D : public Widget {
public:
    void SetTarget(Handle<GameObject> target);
    const Handle<GameObject>& Target() const { return _target; }

protected:
    void DrawSelf(Painter& painter) override;

private:
    static void MoveToUiLayer(Transform& transform);

    Handle<GameObject> _target;
};

/// Draws the UI tree through a sprite batch in screen pixels: sprites from the packages' cooked atlases,
/// shapes, text laid out at its pixel size (so it stays crisp at any window size), clips, masks through the
/// stencil, and 3D objects of wrappers. Lives as long as the GL context; one per process.
class UiRenderer final : public Painter {
public:
    explicit UiRenderer(ShaderLibrary& shaders);
    ~UiRenderer() override;

    /// Draws the whole stage into `view` (the screen) and adds what it cost to `stats`.
    void DrawStage(const RenderView& view, RenderStats& stats);
    /// Installs the text measure that layout uses, from the same font.
    void InstallTextMeasure();

    void PushTransform(const Mat3& localToRoot, float alpha, bool grayed) override;
    void PopTransform() override;
    void PushClip(const UiRect& rect) override;
    void PopClip() override;
    void PushMask(Widget& mask, const Mat3& maskToCurrent, bool reversed) override;
    void PopMask() override;
    void Sprite(const std::string& url, const UiRect& rect, const Color& tint, FillMethod fill,
                float fillAmount, int fillOrigin, bool clockwise, bool flipX, bool flipY) override;
    void Shape(bool ellipse, const UiRect& rect, float cornerRadius, const Color& fill, const Color& line,
               float lineWidth) override;
    void Polygon(const std::vector<Vec2>& points, const Color& fill) override;
    void Text(const TextBlock& text) override;
    void Object3D(GameObject& object) override;

private:
    struct State {
        Mat3 ToRoot{1};
        float Alpha = 1;
        bool Grayed = false;
    };
    Vec3 Pixel(const Vec2& local) const;
    Color Tinted(const Color& color) const;
    void Quad(const std::shared_ptr<Texture>& texture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4],
              const Color& tint);
    /// A nine-sliced box; `hollow` leaves out the middle cell, for a frame something opaque covers.
    void Sliced(const std::shared_ptr<Texture>& texture, const UiRect& rect, const Vec4& border, Vec2 uvMin,
                Vec2 uvMax, const Vec4& uvBorder, const Color& tint, bool hollow = false);
    void Radial(const std::shared_ptr<Texture>& texture, const UiRect& rect, Vec2 uvMin, Vec2 uvMax,
                const Color& tint, FillMethod fill, float amount, int origin, bool clockwise);
    std::shared_ptr<Texture> TextureFor(const std::shared_ptr<const ImageData>& image);
    void Restart();
    /// Clears depth before a wrapped object's draws, when any of them tests it.
    void ClearDepthFor(const DrawQueue& queue);
    void DrawText(const TextLayout& layout, const Vec2& origin);
    void BitmapText(const TextBlock& block);

    /// Quads wait here until a clip, mask or 3D object (or the end) needs them drawn; then each joins the
    /// earliest run of its texture and material that nothing it overlaps comes after, so a window of many
    /// widgets draws in a few runs while every overlap keeps its order.
    struct Queued {
        std::shared_ptr<engine::Texture> Picture;
        std::shared_ptr<engine::Material> Look;
        Vec3 Corners[4];
        Vec2 Uvs[4];
        Color Tint;
        Vec4 Box;  ///< x0, y0, x1, y1 in pixels
    };
    void Enqueue(const std::shared_ptr<Texture>& texture, const Vec3 (&corners)[4], const Vec2 (&uvs)[4],
                 const Color& tint);
    void FlushQueue();
    std::vector<Queued> _queue;

    std::unique_ptr<SpriteBatch> _batch;
    std::unique_ptr<TextRenderer> _text;
    std::shared_ptr<Material> _spriteMaterial;
    std::shared_ptr<Material> _greyMaterial;
    std::shared_ptr<Texture> _circle;
    std::map<const ImageData*, std::shared_ptr<Texture>> _textures;
    std::vector<State> _states;
    Mat4 _viewProjection{1};
    RenderView _view;
    RenderStats* _stats = nullptr;
    float _scale = 1;
    int _maskDepth = 0;
    ShaderLibrary& _shaders;
};

}  // namespace engine
