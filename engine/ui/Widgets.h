#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {

class Controller;

/// A text field. Rich text understands [size=N]...[/size] and [color=#RRGGBB]...[/color], nested; a plain
/// field shows markup as it is. AutoSize grows the field to its text (both ways, or only downwards).
class Label : public Widget {
public:
    enum class AutoSizeMode { None, Both, Height, Shrink };

    const std::string& Text() const { return _text; }
    virtual void SetText(std::string text);
    float FontSize() const { return _size; }
    void SetFontSize(float size);
    Color TextColor() const { return _color; }
    void SetTextColor(const Color& color) { _color = color; }
    void SetAlign(AlignH horizontal, AlignV vertical = AlignV::Top);
    AlignH Horizontal() const { return _horizontal; }
    AutoSizeMode AutoSize() const { return _autoSize; }
    void SetAutoSize(AutoSizeMode mode);
    bool SingleLine() const { return _singleLine; }
    void SetSingleLine(bool single);
    bool Rich() const { return _rich; }
    void SetRich(bool rich);
    void SetStroke(const Color& color, float width);
    void SetSpacing(float line, float letter);
    /// A bitmap number font by URL (damage numbers, counters); empty for the game's font.
    const std::string& Font() const { return _font; }
    void SetFont(std::string url);
    /// The size of text in a bitmap font: each character's picture scaled to `size` high.
    static Vec2 MeasureBitmap(const std::string& font, const std::string& text, float size,
                              float letterSpacing);
    /// Calls `each` with every UTF-8 character of `text` (as its bytes): bitmap fonts name a picture a
    /// character.
    static void EachCharacter(const std::string& text, const std::function<void(const std::string&)>& each);

    /// The runs the text shows (markup applied for rich text).
    std::vector<UiTextRun> Runs() const;
    /// The size the text needs at the current width.
    Vec2 TextSize() const;
    std::string PlainText() const override;

    /// Turns markup into runs; text outside any tag takes `size` and `color`.
    static std::vector<UiTextRun> ParseMarkup(const std::string& text, float size, const Color& color);
    static std::string StripMarkup(const std::string& text);

protected:
    void DrawSelf(Painter& painter) override;
    void OnSizeChanged() override;
    void ApplyGearText(const std::string& text) override { SetText(text); }
    void ApplyGearColor(const Color& color) override { SetTextColor(color); }

private:
    void Relayout();

    std::string _text;
    float _size = 24;
    Color _color = Color::Hex(0xF4F1E8);
    AlignH _horizontal = AlignH::Left;
    AlignV _vertical = AlignV::Top;
    AutoSizeMode _autoSize = AutoSizeMode::None;
    bool _singleLine = false;
    bool _rich = false;
    Color _stroke{0, 0, 0, 0};
    float _strokeWidth = 0;
    float _lineSpacing = 0;
    float _letterSpacing = 0;
    std::string _font;
    bool _laying = false;
};

/// A picture from a package's atlas, tinted, optionally flipped and cut by a fill (radial for cooldowns).
class Picture : public Widget {
public:
    const std::string& Url() const { return _url; }
    void SetUrl(std::string url) { _url = std::move(url); }
    Color Tint() const { return _tint; }
    void SetTint(const Color& tint) override { _tint = tint; }
    FillMethod Fill() const { return _fill; }
    void SetFill(FillMethod method, int origin = 0, bool clockwise = true);
    float FillAmount() const { return _amount; }
    void SetFillAmount(float amount) { _amount = Clamp01(amount); }
    void SetFlip(bool x, bool y);

protected:
    void DrawSelf(Painter& painter) override;
    void ApplyGearIcon(const std::string& url) override { SetUrl(url); }

private:
    std::string _url;
    Color _tint;
    FillMethod _fill = FillMethod::None;
    int _origin = 0;
    bool _clockwise = true;
    float _amount = 1;
    bool _flipX = false, _flipY = false;
};

/// Shows whatever its URL names: a sprite (scaled to the box by the fill mode) or a package component,
/// which it makes and holds as its content.
class Loader : public Container {
public:
    enum class FitMode { None, Scale, ScaleMatchHeight, ScaleMatchWidth, ScaleFree, ScaleNoBorder };

    const std::string& Url() const { return _url; }
    void SetUrl(std::string url);
    FitMode Fit() const { return _fit; }
    void SetFit(FitMode fit) { _fit = fit; }
    void SetAlign(AlignH horizontal, AlignV vertical);
    Color Tint() const { return _tint; }
    void SetTint(const Color& tint) override { _tint = tint; }
    void SetFill(FillMethod method, float amount, int origin = 0, bool clockwise = true);
    float FillAmount() const { return _amount; }
    /// The share shown, keeping the fill's method, origin and direction.
    void SetFillAmount(float amount) { _amount = Clamp01(amount); }
    /// The component shown when the URL names one; null otherwise.
    Widget* Content() const { return ChildCount() > 0 ? &ChildAt(0) : nullptr; }
    /// The size a sprite is drawn at and where, after fitting (local units).
    UiRect ContentRect() const;

    /// How a loader learns a sprite's own size; the package layer installs it.
    static void SetSpriteSizer(std::function<Vec2(const std::string& url)> sizer);
    /// How a loader makes a component from a URL; the package layer installs it.
    static void SetComponentMaker(std::function<std::unique_ptr<Widget>(const std::string& url)> maker);
    static bool IsComponentUrl(const std::string& url);

protected:
    void DrawSelf(Painter& painter) override;
    void ApplyGearIcon(const std::string& url) override { SetUrl(url); }

private:
    std::string _url;
    FitMode _fit = FitMode::Scale;
    AlignH _horizontal = AlignH::Center;
    AlignV _vertical = AlignV::Middle;
    Color _tint;
    FillMethod _fill = FillMethod::None;
    float _amount = 1;
    int _origin = 0;
    bool _clockwise = true;
};

/// A flat shape: rectangle (optionally rounded), ellipse or polygon, filled and outlined. Also the shape of
/// masks and of touch areas.
class Graph : public Widget {
public:
    enum class ShapeKind { Empty, Rect, Ellipse, Polygon };

    ShapeKind Shape() const { return _shape; }
    void DrawRect(float lineWidth, const Color& line, const Color& fill, float cornerRadius = 0);
    void DrawEllipse(float lineWidth, const Color& line, const Color& fill);
    void DrawPolygon(std::vector<Vec2> points, const Color& fill);
    void Clear() { _shape = ShapeKind::Empty; }
    Color FillColor() const { return _fill; }
    void SetTint(const Color& color) override { _fill = color; }
    bool Contains(const Vec2& local) const override;
    float CornerRadius() const { return _radius; }

protected:
    void DrawSelf(Painter& painter) override;
    void ApplyGearColor(const Color& color) override { _fill = color; }

private:
    ShapeKind _shape = ShapeKind::Empty;
    Color _fill{1, 1, 1, 1};
    Color _line{0, 0, 0, 0};
    float _lineWidth = 0;
    float _radius = 0;
    std::vector<Vec2> _points;
};

/// A component that answers touches: a title (its "title" child), an icon (its "icon" child), a pressed
/// look while held, and for check and radio buttons a selected state. A "button" controller in the
/// component, if any, follows the state: pages "up", "down", "selectedUp"/"selectedDown" where present.
class Button : public Container {
public:
    enum class Mode { Common, Check, Radio };

    Button();
    const std::string& Title() const { return _title; }
    void SetTitle(std::string title);
    const std::string& Icon() const { return _icon; }
    void SetIcon(std::string url);
    bool Selected() const { return _selected; }
    void SetSelected(bool selected);
    Mode ButtonMode() const { return _mode; }
    void SetMode(Mode mode) { _mode = mode; }
    bool Down() const { return _down; }
    /// Plays a sound URL on every click (set from the package); the sound layer installs the player.
    void SetSound(std::string sound) { _sound = std::move(sound); }
    static void SetSoundPlayer(std::function<void(const std::string&)> player);

    std::string PlainText() const override { return Label::StripMarkup(_title); }
    void ConstructFromPackage() override;
    void HandlePress(bool down) override;
    void HandleClick() override;

protected:
    void DrawChildren(Painter& painter, const Mat3& toRoot, float alpha, bool grayed) override;
    void ApplyGearText(const std::string& text) override { SetTitle(text); }
    void ApplyGearIcon(const std::string& url) override { SetIcon(url); }

private:
    void SetDown(bool down);
    void SyncController();

    std::string _title;
    std::string _icon;
    bool _selected = false;
    bool _down = false;
    Mode _mode = Mode::Common;
    std::string _sound;
};

/// A bar that shows a value between a minimum and a maximum through its "bar" child (stretched or
/// filled) and, if it has one, its "title" child (the percentage).
class ProgressBar : public Container {
public:
    float Min() const { return _min; }
    float Max() const { return _max; }
    float Value() const { return _value; }
    void SetMin(float min);
    void SetMax(float max);
    void SetValue(float value);
    /// Moves to `value` over `duration` seconds of real time.
    void TweenValue(float value, float duration);
    void ConstructFromPackage() override;

private:
    void Update();
    float _min = 0;
    float _max = 100;
    float _value = 50;
    float _barFull = -1;  // the bar's width when full, learnt from the package
};

}  // namespace engine
