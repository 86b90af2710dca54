/*
 * Draws and sizes the stock widgets: text, pictures, loaders, shapes, buttons and progress bars.
 * Setters store state, and those that can change the size of text also run a layout pass; the
 * DrawSelf overrides later turn that state into Painter calls. Loaders and buttons reach sprite
 * sizes, component creation and sound through three process-wide callbacks, so these need
 * installing before the widgets that use them. Buttons and progress bars draw little themselves:
 * they look up children by fixed names such as "title", "icon" and "bar" and push state into them,
 * and do without any that are absent.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/ui/Controller.h"
#include "engine/ui/Package.h"

namespace engine {
namespace {

// A function-local static is built on first use, so a callback can be installed during another
// file's static initialisation. It starts empty, and calling an empty std::function throws, which
// is why callers test it first. The two accessors below work the same way.
std::function<Vec2(const std::string&)>& SpriteSizer() {
    static std::function<Vec2(const std::string&)> sizer;
    return sizer;
}

std::function<std::unique_ptr<Widget>(const std::string&)>& ComponentMaker() {
    static std::function<std::unique_ptr<Widget>(const std::string&)> maker;
    return maker;
}

std::function<void(const std::string&)>& SoundPlayer() {
    static std::function<void(const std::string&)> player;
    return player;
}

// Accepts exactly '#' and six digits. The end pointer check rejects text where parsing stopped
// early, such as "#12G456". `out` is written only on success, which ParseMarkup relies on to keep
// the enclosing colour.
bool ParseHex(const std::string& text, Color& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str() + 1, &end, 16);
    if (end != text.c_str() + 7) return false;
    out = Color::Hex(static_cast<unsigned>(value));
    return true;
}

}  // namespace

// ---- Label

void Label::SetText(std::string text) {
    // Unchanged text returns before any measuring, so setting the same string every frame costs
    // only a comparison.
    if (text == _text) return;
    _text = std::move(text);
    Relayout();
}

void Label::SetFontSize(float size) {
    _size = std::max(1.0f, size);
    Relayout();
}

// Needs no Relayout: alignment places text inside the box and is not an input to TextSize. The
// same goes for the stroke.
void Label::SetAlign(AlignH horizontal, AlignV vertical) {
    _horizontal = horizontal;
    _vertical = vertical;
}

void Label::SetAutoSize(AutoSizeMode mode) {
    _autoSize = mode;
    Relayout();
}

void Label::SetSingleLine(bool single) {
    _singleLine = single;
    Relayout();
}

void Label::SetRich(bool rich) {
    _rich = rich;
    Relayout();
}

void Label::SetStroke(const Color& color, float width) {
    _stroke = color;
    _strokeWidth = width;
}

void Label::SetFont(std::string url) {
    _font = std::move(url);
    Relayout();
}

// Splits UTF-8 by lead byte: 0xE4, for instance, starts a three-byte character. A stray
// continuation byte counts as one character, so the loop always advances. A sequence cut off at
// the end yields the bytes that are left, since substr clamps the length.
void Label::EachCharacter(const std::string& text, const std::function<void(const std::string&)>& each) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        each(text.substr(i, length));
        i += length;
    }
}

// Each glyph is scaled so its height equals `size`: a 30x40 glyph at size 20 is 15 wide. A missing
// glyph takes half the size, here 10. Letter spacing is added after every character, the last
// included, and the result is always one line high.
Vec2 Label::MeasureBitmap(const std::string& font, const std::string& text, float size, float letterSpacing) {
    float width = 0;
    EachCharacter(text, [&](const std::string& character) {
        const UiSprite* glyph = UiPackage::FindSprite(font + "/" + character);
        width +=
            (glyph != nullptr && glyph->Size.y > 0 ? glyph->Size.x * size / glyph->Size.y : size * 0.5f) +
            letterSpacing;
    });
    return {width, size};
}

void Label::SetSpacing(float line, float letter) {
    _lineSpacing = line;
    _letterSpacing = letter;
    Relayout();
}

// Keeps a stack of sizes and one of colours, whose tops style the text being gathered. At size 20,
// "a[size=30]b[/size]c" gives runs of 20, 30 and 20. Unknown tags and a '[' without a ']' stay in
// the text as written.
std::vector<UiTextRun> Label::ParseMarkup(const std::string& text, float size, const Color& color) {
    std::vector<UiTextRun> runs;
    std::vector<float> sizes{size};
    std::vector<Color> colors{color};
    std::string current;
    // Must run before either stack changes, because it styles the gathered text with the current
    // tops. Empty text adds no run, so adjacent tags leave no blank ones.
    auto flush = [&] {
        if (current.empty()) return;
        runs.push_back({current, sizes.back(), colors.back()});
        current.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '[') {
            const size_t close = text.find(']', i);
            if (close != std::string::npos) {
                const std::string tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag.rfind("size=", 0) == 0) {
                    flush();
                    sizes.push_back(std::strtof(tag.c_str() + 5, nullptr));
                    // Zero, negative or unparsable sizes repeat the enclosing size. An entry is
                    // still pushed so that the matching [/size] pops this one and not the outer
                    // one. The base entry guarantees that there is a second to last.
                    if (sizes.back() <= 0) sizes.back() = sizes[sizes.size() - 2];
                } else if (tag.rfind("color=", 0) == 0) {
                    flush();
                    Color c = colors.back();
                    ParseHex(tag.substr(6), c);
                    colors.push_back(c);
                } else if (tag == "/size") {
                    flush();
                    // The base entry is never popped, so surplus closing tags are dropped and
                    // back() stays valid.
                    if (sizes.size() > 1) sizes.pop_back();
                } else if (tag == "/color") {
                    flush();
                    if (colors.size() > 1) colors.pop_back();
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only the '[' of an unknown tag is consumed here, so scanning resumes right behind it: in
        // "[[size=30]" the first bracket is literal and the tag after it still works.
        current += text[i++];
    }
    flush();
    return runs;
}

std::string Label::StripMarkup(const std::string& text) {
    std::string plain;
    // Only the run texts are used, so the size and colour passed in are arbitrary.
    for (const UiTextRun& run : ParseMarkup(text, 1, Color()))
        plain += run.Text;
    return plain;
}

std::vector<UiTextRun> Label::Runs() const {
    if (_rich) return ParseMarkup(_text, _size, _color);
    if (_text.empty()) return {};
    return {{_text, _size, _color}};
}

std::string Label::PlainText() const {
    return _rich ? StripMarkup(_text) : _text;
}

// A bitmap font measures the plain text as a single line, so size tags have no effect on it.
// Otherwise text wraps at the current width, except in single-line mode or when the width itself
// follows the text.
Vec2 Label::TextSize() const {
    if (!_font.empty()) return MeasureBitmap(_font, PlainText(), _size, _letterSpacing);
    const bool wrap = !_singleLine && _autoSize != AutoSizeMode::Both;
    return TextMeasure::Measure(Runs(), Width(), wrap, _lineSpacing, _letterSpacing);
}

void Label::Relayout() {
    // SetSize below can lead back here through OnSizeChanged; the flag ends that recursion.
    if (_laying) return;
    _laying = true;
    switch (_autoSize) {
        case AutoSizeMode::Both: {
            // Measured without wrapping against a practically unlimited width, so the label's
            // previous width cannot influence the new one.
            const Vec2 size = !_font.empty()
                                  ? TextSize()
                                  : TextMeasure::Measure(Runs(), 1e9f, false, _lineSpacing, _letterSpacing);
            SetSize(size.x, size.y);
            break;
        }
        case AutoSizeMode::Height:
            // Width is the input and height the result, which is why a later change of width has
            // to lay out again in OnSizeChanged.
            SetSize(Width(), TextSize().y);
            break;
        case AutoSizeMode::None:
        case AutoSizeMode::Shrink:
            break;
    }
    _laying = false;
}

void Label::OnSizeChanged() {
    if (_autoSize == AutoSizeMode::Height) Relayout();
}

void Label::DrawSelf(Painter& painter) {
    TextBlock block;
    block.Runs = Runs();
    if (block.Runs.empty()) return;
    block.Box = {0, 0, Width(), Height()};
    block.Horizontal = _horizontal;
    block.Vertical = _vertical;
    block.Wrap = !_singleLine && _autoSize != AutoSizeMode::Both;
    block.LineSpacing = _lineSpacing;
    block.LetterSpacing = _letterSpacing;
    block.Stroke = _stroke;
    block.StrokeWidth = _strokeWidth;
    block.Font = _font;
    if (_autoSize == AutoSizeMode::Shrink) {
        // Shrinks the text (never grows it) until it fits the box.
        const Vec2 need = TextMeasure::Measure(block.Runs, Width(), block.Wrap, _lineSpacing, _letterSpacing);
        // The tighter dimension wins: text needing 200x40 in a 100x30 box gives 0.5 and 0.75, so
        // 0.5 is used. One factor for all runs keeps their relative sizes, and only this block's
        // copies change, so the font size set on the label survives.
        float factor = 1;
        if (need.x > Width() && Width() > 0) factor = std::min(factor, Width() / need.x);
        if (need.y > Height() && Height() > 0) factor = std::min(factor, Height() / need.y);
        for (UiTextRun& run : block.Runs)
            run.Size *= factor;
    }
    painter.Text(block);
}

// ---- Picture

void Picture::SetFill(FillMethod method, int origin, bool clockwise) {
    _fill = method;
    _origin = origin;
    _clockwise = clockwise;
}

void Picture::SetFlip(bool x, bool y) {
    _flipX = x;
    _flipY = y;
}

void Picture::DrawSelf(Painter& painter) {
    if (_url.empty()) return;
    painter.Sprite(_url, {0, 0, Width(), Height()}, _tint, _fill, _amount, _origin, _clockwise, _flipX,
                   _flipY);
}

// ---- Loader

void Loader::SetSpriteSizer(std::function<Vec2(const std::string&)> sizer) {
    SpriteSizer() = std::move(sizer);
}

void Loader::SetComponentMaker(std::function<std::unique_ptr<Widget>(const std::string&)> maker) {
    ComponentMaker() = std::move(maker);
}

bool Loader::IsComponentUrl(const std::string& url) {
    // Components are package items; sprites are too, but the package layer tells them apart through
    // the maker, which answers null for a sprite.
    return url.rfind("ui://", 0) == 0;
}

// Swaps the content: the old child goes before a new one is made, so components do not pile up.
// When the maker returns null the URL is kept and DrawSelf draws it as a sprite. Setting the same
// URL again does nothing, so the maker has to be installed before the first call.
void Loader::SetUrl(std::string url) {
    if (url == _url) return;
    _url = std::move(url);
    RemoveChildren();
    if (_url.empty() || !IsComponentUrl(_url) || !ComponentMaker()) return;
    if (std::unique_ptr<Widget> made = ComponentMaker()(_url)) {
        made->SetPosition(0, 0);
        AddChild(std::move(made));
    }
}

void Loader::SetAlign(AlignH horizontal, AlignV vertical) {
    _horizontal = horizontal;
    _vertical = vertical;
}

void Loader::SetFill(FillMethod method, float amount, int origin, bool clockwise) {
    _fill = method;
    _amount = Clamp01(amount);
    _origin = origin;
    _clockwise = clockwise;
}

// Fits the content into the box, then aligns it. For a 100x50 sprite in a 200x200 box, sx is 2 and
// sy is 4: Scale gives 200x100, ScaleNoBorder 400x200. Centred, the first sits at y 50 and the
// second at x -100, reaching past both sides.
UiRect Loader::ContentRect() const {
    Vec2 own = SpriteSizer() ? SpriteSizer()(_url) : Vec2(0);
    // Without a sizer or a usable size the content is taken to be as large as the box, which keeps
    // the divisions below from using an unknown size.
    if (own.x <= 0 || own.y <= 0) own = Size();
    Vec2 size = own;
    const float sx = Width() / own.x, sy = Height() / own.y;
    switch (_fit) {
        case FitMode::None:
            break;
        case FitMode::Scale:
            size = own * std::min(sx, sy);
            break;
        case FitMode::ScaleMatchHeight:
            size = own * sy;
            break;
        case FitMode::ScaleMatchWidth:
            size = own * sx;
            break;
        case FitMode::ScaleFree:
            size = Size();
            break;
        case FitMode::ScaleNoBorder:
            size = own * std::max(sx, sy);
            break;
    }
    float x = 0, y = 0;
    if (_horizontal == AlignH::Center) x = (Width() - size.x) / 2;
    if (_horizontal == AlignH::Right) x = Width() - size.x;
    if (_vertical == AlignV::Middle) y = (Height() - size.y) / 2;
    if (_vertical == AlignV::Bottom) y = Height() - size.y;
    return {x, y, size.x, size.y};
}

void Loader::DrawSelf(Painter& painter) {
    if (_url.empty() || Content() != nullptr) return;
    painter.Sprite(_url, ContentRect(), _tint, _fill, _amount, _origin, _clockwise, false, false);
}

// ---- Graph

void Graph::DrawRect(float lineWidth, const Color& line, const Color& fill, float cornerRadius) {
    _shape = ShapeKind::Rect;
    _lineWidth = lineWidth;
    _line = line;
    _fill = fill;
    _radius = cornerRadius;
}

void Graph::DrawEllipse(float lineWidth, const Color& line, const Color& fill) {
    _shape = ShapeKind::Ellipse;
    _lineWidth = lineWidth;
    _line = line;
    _fill = fill;
}

void Graph::DrawPolygon(std::vector<Vec2> points, const Color& fill) {
    _shape = ShapeKind::Polygon;
    _points = std::move(points);
    _fill = fill;
}

// The base test comes first, so a shape can narrow the touch area but never widen it. A polygon
// with fewer than three points falls through to the base result.
bool Graph::Contains(const Vec2& p) const {
    if (!Widget::Contains(p)) return false;
    if (_shape == ShapeKind::Ellipse) {
        const Vec2 half = Size() * 0.5f;
        if (half.x <= 0 || half.y <= 0) return false;
        // Scales the ellipse to a unit circle. In a 100x50 box the point (75, 25) becomes (0.5,
        // 0), inside; the corner (0, 0) becomes (-1, -1), whose squared length 2 is outside.
        const Vec2 d = (p - half) / half;
        return glm::dot(d, d) <= 1;
    }
    if (_shape == ShapeKind::Polygon && _points.size() >= 3) {
        bool inside = false;
        for (size_t i = 0, j = _points.size() - 1; i < _points.size(); j = i++) {
            const Vec2 a = _points[i], b = _points[j];
            // Even-odd rule: each edge crossed to the right of the point flips the result. The
            // first test also skips horizontal edges, so the division never sees equal y values,
            // and it counts a vertex shared by two edges consistently.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside;
    }
    return true;
}

void Graph::DrawSelf(Painter& painter) {
    switch (_shape) {
        case ShapeKind::Empty:
            break;
        case ShapeKind::Rect:
            painter.Shape(false, {0, 0, Width(), Height()}, _radius, _fill, _line, _lineWidth);
            break;
        case ShapeKind::Ellipse:
            painter.Shape(true, {0, 0, Width(), Height()}, 0, _fill, _line, _lineWidth);
            break;
        case ShapeKind::Polygon:
            painter.Polygon(_points, _fill);
            break;
    }
}

// ---- Button

void Button::SetSoundPlayer(std::function<void(const std::string&)> player) {
    SoundPlayer() = std::move(player);
}

Button::Button() = default;

void Button::HandlePress(bool down) {
    SetDown(down);
}

// Selection changes before the sound plays. A check button toggles, while a radio button can only
// be switched on by a click.
void Button::HandleClick() {
    if (_mode == Mode::Check) SetSelected(!_selected);
    if (_mode == Mode::Radio) SetSelected(true);
    if (!_sound.empty() && SoundPlayer()) SoundPlayer()(_sound);
}

// The title is stored even when there is no such child yet; ConstructFromPackage applies it once
// the children exist.
void Button::SetTitle(std::string title) {
    _title = std::move(title);
    if (auto* label = GetChildAs<Label>("title")) label->SetText(_title);
}

void Button::SetIcon(std::string url) {
    _icon = std::move(url);
    if (auto* loader = GetChildAs<Loader>("icon")) loader->SetUrl(_icon);
}

void Button::SetSelected(bool selected) {
    if (_mode == Mode::Common) return;
    _selected = selected;
    SyncController();
}

void Button::SetDown(bool down) {
    if (_down == down) return;
    _down = down;
    SyncController();
}

// Maps the pressed and selected flags to a page of the "button" controller, and leaves the page
// alone if the wanted one does not exist.
void Button::SyncController() {
    Controller* controller = GetController("button");
    if (controller == nullptr) return;
    auto has = [&](const std::string& page) {
        for (size_t i = 0; i < controller->PageCount(); ++i) {
            if (controller->PageName(i) == page) return true;
        }
        return false;
    };
    std::string page = _down ? "down" : "up";
    if (_selected && has(_down ? "selectedDown" : "selectedUp")) page = _down ? "selectedDown" : "selectedUp";
    // Components without a "selectedUp" page show selection as "down", so with just "up" and
    // "down" a selected button stays on "down" whether held or not.
    if (_selected && !has("selectedUp") && has("down")) page = "down";
    if (has(page)) controller->SetSelectedPage(page);
}

// Values set before construction win over the authored ones; an empty title or icon adopts what
// the child already holds.
void Button::ConstructFromPackage() {
    if (auto* label = GetChildAs<Label>("title")) {
        if (_title.empty()) _title = label->Text();
        label->SetText(_title);
    }
    if (auto* loader = GetChildAs<Loader>("icon")) {
        if (_icon.empty()) _icon = loader->Url();
        loader->SetUrl(_icon);
    }
    SyncController();
}

void Button::DrawChildren(Painter& painter, const Mat3& toRoot, float alpha, bool grayed) {
    if (!_down) return Container::DrawChildren(painter, toRoot, alpha, grayed);
    // Held: the face sinks a little about its centre, so every button shows it was touched.
    constexpr float Pressed = 0.94f;
    const Vec2 centre = Size() * 0.5f;
    Mat3 sink(1);
    sink[0][0] = sink[1][1] = Pressed;
    // The offset keeps the centre fixed: at width 100 it is 50 * 0.06 = 3, so the edges land on 3
    // and 97.
    sink[2] = Vec3(centre * (1 - Pressed), 1);
    const Mat3 pressed = toRoot * sink;
    // Children get the same matrix that is pushed here, and the push must be matched by the pop
    // below.
    painter.PushTransform(pressed, alpha, grayed);
    Container::DrawChildren(painter, pressed, alpha, grayed);
    painter.PopTransform();
}

// ---- ProgressBar

void ProgressBar::SetMin(float min) {
    _min = min;
    Update();
}

void ProgressBar::SetMax(float max) {
    _max = max;
    Update();
}

void ProgressBar::SetValue(float value) {
    _value = value;
    Update();
}

// Starts from the current value and goes through SetValue at each step, so bar and title follow
// along. The callback holds a handle, not `this`, because the bar may be destroyed before the
// tween ends.
void ProgressBar::TweenValue(float value, float duration) {
    Handle<Widget> self(this);
    Tweens::To(_value, value, duration,
               [self](float v) {
                   if (auto* bar = self.Get() ? self->As<ProgressBar>() : nullptr) bar->SetValue(v);
               })
        ->SetUnscaled(true)
        .SetEase(Ease::Linear)
        .SetTarget(Handle<Object>(this));
}

void ProgressBar::ConstructFromPackage() {
    // Takes the full width before Update first shrinks the bar; measuring later would make the
    // shortened width the new 100%.
    if (Widget* bar = GetChild("bar")) _barFull = bar->Width();
    Update();
}

void ProgressBar::Update() {
    const float span = _max - _min;
    // With range 20 to 120 and value 70, t is 0.5: a 200 wide bar becomes 100 and the title reads
    // "50%". Values outside the range are clamped here only, and an empty or inverted range counts
    // as 0, avoiding a division by zero.
    const float t = span > 0 ? Clamp01((_value - _min) / span) : 0.0f;
    if (Widget* bar = GetChild("bar")) {
        // A picture with a fill method is cut by its fill amount and keeps its size; anything else
        // is resized.
        if (auto* picture = bar->As<Picture>(); picture != nullptr && picture->Fill() != FillMethod::None) {
            picture->SetFillAmount(t);
        } else {
            // A negative value means not measured yet, for bars updated before
            // ConstructFromPackage has run.
            if (_barFull < 0) _barFull = bar->Width();
            bar->SetSize(_barFull * t, bar->Height());
        }
    }
    if (auto* title = GetChildAs<Label>("title")) {
        title->SetText(std::to_string(static_cast<int>(std::lround(t * 100))) + "%");
    }
}

}  // namespace engine
