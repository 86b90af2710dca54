#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class GameObject;
class Widget;

/// How a picture is cut down when only part of it shows (progress bars, cooldown sweeps).
enum class FillMethod { None, Horizontal, Vertical, Radial90, Radial180, Radial360 };

/// A rectangle in UI units: x right, y down from the top left.
struct UiRect {
    float X = 0, Y = 0, Width = 0, Height = 0;
    bool Contains(const Vec2& p) const { return p.x >= X && p.y >= Y && p.x < X + Width && p.y < Y + Height; }
};

/// Horizontal and vertical placement of text or content inside its box.
enum class AlignH { Left, Center, Right };
enum class AlignV { Top, Middle, Bottom };

/// One run of text with its own size and colour, as rich text markup produces them.
struct UiTextRun {
    std::string Text;
    float Size = 24;
    Color Tint;
};

/// A text as a widget hands it to the painter.
struct TextBlock {
    std::vector<UiTextRun> Runs;
    UiRect Box;
    AlignH Horizontal = AlignH::Left;
    AlignV Vertical = AlignV::Top;
    bool Wrap = true;
    float LineSpacing = 0;
    float LetterSpacing = 0;
    Color Stroke{0, 0, 0, 0};  ///< an outline around the glyphs; alpha 0 draws none
    /// A bitmap font ("ui://Package/Font"): each character is the picture "Font/<character>" of that package,
    /// scaled to the run's size (its height). Empty draws with the game's font.
    std::string Font;
    float StrokeWidth = 0;
};

/// What widgets draw with. The UI tree walks itself and calls these in back-to-front order; the renderer
/// behind it batches them. Coordinates are in the painter's current space, which `PushTransform` sets
/// (a widget's local space: x right, y down, units).
class Painter {
public:
    virtual ~Painter() = default;

    virtual void PushTransform(const Mat3& localToRoot, float alpha, bool grayed) = 0;
    virtual void PopTransform() = 0;
    /// Clips what follows to `rect` of the current space (inside any clip already in force).
    virtual void PushClip(const UiRect& rect) = 0;
    virtual void PopClip() = 0;
    /// Limits what follows to the shape of `mask` (a graph placed by `maskToCurrent` in the current space),
    /// or to everything outside it when `reversed`.
    virtual void PushMask(Widget& mask, const Mat3& maskToCurrent, bool reversed) = 0;
    virtual void PopMask() = 0;

    /// A sprite by URL ("ui://Package/sprite"), tinted, stretched or 9-sliced to `rect`, optionally cut by a
    /// fill. An unknown sprite draws nothing.
    virtual void Sprite(const std::string& url, const UiRect& rect, const Color& tint, FillMethod fill,
                        float fillAmount, int fillOrigin, bool clockwise, bool flipX, bool flipY) = 0;
    /// A flat shape: a rectangle (corner radius 0 or more) or an ellipse, filled and outlined.
    virtual void Shape(bool ellipse, const UiRect& rect, float cornerRadius, const Color& fill,
                       const Color& line, float lineWidth) = 0;
    virtual void Polygon(const std::vector<Vec2>& points, const Color& fill) = 0;
    virtual void Text(const TextBlock& text) = 0;
    /// A 3D object shown inside the UI at the current place, depth-tested against itself only.
    virtual void Object3D(GameObject& object) = 0;
};

/// Measures text for layout; the renderer installs the real one once a font is loaded. Without one, an
/// estimate from character classes is used (so layout works in tests with no GL).
class TextMeasure {
public:
    using Function = std::function<Vec2(const std::vector<UiTextRun>& runs, float maxWidth, bool wrap,
                                        float lineSpacing, float letterSpacing)>;
    static void Set(Function function);
    static Vec2 Measure(const std::vector<UiTextRun>& runs, float maxWidth, bool wrap, float lineSpacing = 0,
                        float letterSpacing = 0);
};

}  // namespace engine
