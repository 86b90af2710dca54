/*
 * Places, sizes, hit-tests and draws widgets, and keeps the tree of containers that own them. Each
 * widget has a matrix relative to its parent; drawing multiplies these on the way down, and hit
 * tests go the other way by taking the point through their inverses. Children are drawn first to
 * last and hit-tested last to first, so the one on top gets the touch. Gears change a widget's
 * properties when a controller they follow changes page.
 */
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Controller.h"
#include "engine/ui/Root.h"
#include "engine/ui/Transition.h"

namespace engine {
namespace {

Mat3 Translate(const Vec2& t) {
    Mat3 m(1);
    m[2] = Vec3(t, 1);
    return m;
}

// Scales first, then rotates. At 90 degrees the x axis (1, 0) becomes (0, 1), which points down
// the screen.
Mat3 RotateScale(float degrees, const Vec2& scale) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    // y runs down on the UI, so a positive angle turns clockwise on screen.
    Mat3 m(1);
    m[0] = Vec3(c * scale.x, s * scale.x, 0);
    m[1] = Vec3(-s * scale.y, c * scale.y, 0);
    return m;
}

}  // namespace

Widget::Widget() = default;
Widget::~Widget() = default;

void Widget::SetPosition(float x, float y) {
    _position = {x, y};
}

// Negative sizes become zero, and an unchanged size returns before any child moves or
// OnSizeChanged runs. Children react to a change of height only. They are adjusted by the
// difference from wherever they stand now, and before OnSizeChanged is called.
void Widget::SetSize(float width, float height) {
    const Vec2 size{std::max(0.0f, width), std::max(0.0f, height)};
    if (size == _size) return;
    const float grown = size.y - _size.y;
    _size = size;
    if (auto* container = As<Container>(); container != nullptr && grown != 0) {
        for (size_t i = 0; i < container->ChildCount(); ++i) {
            Widget& child = container->ChildAt(i);
            // When the height goes from 100 to 140, Bottom moves a child down 40, Middle moves it
            // 20, Stretch makes it 40 taller, and Lower moves it 20 and makes it 20 taller. A
            // child resized here passes the change on to its own children.
            switch (child.FollowHeight()) {
                case HeightRule::Bottom:
                    child.SetY(child.Y() + grown);
                    break;
                case HeightRule::Middle:
                    child.SetY(child.Y() + grown * 0.5f);
                    break;
                case HeightRule::Stretch:
                    child.SetSize(child.Width(), child.Height() + grown);
                    break;
                case HeightRule::Lower:
                    child.SetY(child.Y() + grown * 0.5f);
                    child.SetSize(child.Width(), child.Height() + grown * 0.5f);
                    break;
                case HeightRule::None:
                    break;
            }
        }
    }
    OnSizeChanged();
}

void Widget::SetPivot(float x, float y, bool asAnchor) {
    _pivot = {x, y};
    _pivotAsAnchor = asAnchor;
}

// Read from the right: the pivot moves to the origin, rotation and scale apply there, and the
// result goes to its place in the parent. With size 100 by 40, pivot (0.5, 0.5) and position (10,
// 10), the top left corner is at (10, 10), or at (-40, -10) when the pivot is the anchor.
Mat3 Widget::LocalMatrix() const {
    const Vec2 pivot = _pivot * _size;
    const Vec2 corner = _pivotAsAnchor ? _position - pivot : _position;
    return Translate(corner + pivot) * RotateScale(_rotation, _scale) * Translate(-pivot);
}

// Each parent's matrix goes on the left, so a point passes through the innermost widget first. The
// topmost widget's own matrix is included.
Mat3 Widget::LocalToRoot() const {
    Mat3 m = LocalMatrix();
    for (const Widget* at = _parent; at != nullptr; at = at->_parent)
        m = at->LocalMatrix() * m;
    return m;
}

Vec2 Widget::LocalToRoot(const Vec2& local) const {
    return Vec2(LocalToRoot() * Vec3(local, 1));
}

// Needs a scale other than zero on both axes for this widget and all its parents, as the matrix
// has no inverse otherwise.
Vec2 Widget::RootToLocal(const Vec2& root) const {
    return Vec2(glm::inverse(LocalToRoot()) * Vec3(root, 1));
}

// The upright box around the four mapped corners, which is larger than the widget itself when it
// is turned.
UiRect Widget::RootRect() const {
    const Mat3 m = LocalToRoot();
    Vec2 lo(1e30f), hi(-1e30f);
    for (Vec2 corner : {Vec2(0, 0), Vec2(_size.x, 0), Vec2(0, _size.y), _size}) {
        const Vec2 p = Vec2(m * Vec3(corner, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Widget::VisibleInTree() const {
    for (const Widget* at = this; at != nullptr; at = at->_parent) {
        if (!at->_visible) return false;
    }
    return true;
}

bool Widget::OnStage() const {
    const Widget* top = this;
    while (top->_parent != nullptr)
        top = top->_parent;
    // The topmost parent must be the UI root itself, so a widget in a detached tree is not on
    // stage. The root does not count as on its own stage.
    return top != this && top == &UiRoot::Instance() && VisibleInTree();
}

bool Widget::Contains(const Vec2& local) const {
    // The right and bottom edges are left out, so a point on the border of two adjoining widgets
    // belongs to one of them only.
    return local.x >= 0 && local.y >= 0 && local.x < _size.x && local.y < _size.y;
}

Widget* Widget::HitTest(const Vec2& local) {
    if (!_visible || !_touchable) return nullptr;
    return Contains(local) ? this : nullptr;
}

// Alpha multiplies down the tree, so 0.5 inside 0.5 draws at 0.25, and grey passes to all
// descendants. A hidden or almost clear widget skips its whole subtree. Children are drawn after
// the widget itself and so appear on top of it.
void Widget::Draw(Painter& painter, const Mat3& parentToRoot, float parentAlpha, bool parentGrayed) {
    if (!_visible) return;
    const float alpha = parentAlpha * _alpha;
    if (alpha <= 0.001f) return;
    const bool grayed = parentGrayed || _grayed;
    const Mat3 toRoot = parentToRoot * LocalMatrix();
    painter.PushTransform(toRoot, alpha, grayed);
    DrawSelf(painter);
    DrawChildren(painter, toRoot, alpha, grayed);
    painter.PopTransform();
}

void Widget::AddGear(Gear gear) {
    _gears.push_back(std::move(gear));
}

// Handles only gears tied to the controller that changed. A page without an entry of its own takes
// the gear's default, so a property does not keep the value of the page before.
void Widget::ApplyGears(const Controller& changed) {
    for (Gear& gear : _gears) {
        if (gear.By.Get() != &changed) continue;
        const int page = changed.SelectedIndex();
        auto valueFor = [&](Vec4 fallback) {
            for (const auto& [p, v] : gear.Values) {
                if (p == page) return v;
            }
            return fallback;
        };
        auto textFor = [&]() -> const std::string& {
            for (const auto& [p, t] : gear.Texts) {
                if (p == page) return t;
            }
            return gear.DefaultText;
        };
        switch (gear.What) {
            case Gear::Kind::Display:
                // Display has no default: the widget shows only on the listed pages, and an empty
                // list hides it on all of them.
                _visible = std::find(gear.Pages.begin(), gear.Pages.end(), page) != gear.Pages.end();
                break;
            case Gear::Kind::XY: {
                const Vec4 v = valueFor(Vec4(gear.Default));
                SetPosition(v.x, v.y);
                break;
            }
            case Gear::Kind::Size: {
                const Vec4 v = valueFor(gear.Default);
                SetSize(v.x, v.y);
                break;
            }
            case Gear::Kind::Look: {
                // One vector carries four properties: alpha, rotation, then grey and touchable as
                // flags where anything but zero means on.
                const Vec4 v = valueFor(gear.Default);
                SetAlpha(v.x);
                SetRotation(v.y);
                SetGrayed(v.z != 0);
                SetTouchable(v.w != 0);
                break;
            }
            case Gear::Kind::Color: {
                const std::string& text = textFor();
                // "#RRGGBB" is opaque; "#RRGGBBAA" carries its alpha (a half-lit or invisible face).
                if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
                    const float alpha =
                        text.size() == 9
                            ? static_cast<float>(std::stoul(text.substr(7, 2), nullptr, 16)) / 255.0f
                            : 1.0f;
                    ApplyGearColor(
                        Color::Hex(static_cast<unsigned>(std::stoul(text.substr(1, 6), nullptr, 16)), alpha));
                }
                break;
            }
            case Gear::Kind::Text:
                ApplyGearText(textFor());
                break;
            case Gear::Kind::Icon:
                ApplyGearIcon(textFor());
                break;
        }
    }
}

Container::Container() = default;
Container::~Container() {
    // Children first, while this container (their parent) is whole.
    while (!_children.empty())
        _children.pop_back();
}

Widget& Container::AddChild(std::unique_ptr<Widget> child) {
    return AddChildAt(std::move(child), _children.size());
}

// Takes ownership. An index past the end appends, and a higher index is drawn later, above its
// siblings.
Widget& Container::AddChildAt(std::unique_ptr<Widget> child, size_t index) {
    Widget& added = *child;
    if (added._parent != nullptr) {
        Log::Warning("widget {} is already in a container", added._name);
    }
    added._parent = this;
    index = std::min(index, _children.size());
    _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    return added;
}

// Hands ownership back to the caller, so ignoring the result destroys the widget. Returns null
// when the widget is not a direct child.
std::unique_ptr<Widget> Container::RemoveChild(Widget& child) {
    for (size_t i = 0; i < _children.size(); ++i) {
        if (_children[i].get() != &child) continue;
        // The pointer is moved out before the erase, which would otherwise delete the widget.
        std::unique_ptr<Widget> taken = std::move(_children[i]);
        _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(i));
        taken->_parent = nullptr;
        return taken;
    }
    return nullptr;
}

void Container::RemoveChildren() {
    while (!_children.empty())
        _children.pop_back();
}

size_t Container::ChildIndex(const Widget& child) const {
    for (size_t i = 0; i < _children.size(); ++i) {
        if (_children[i].get() == &child) return i;
    }
    return _children.size();
}

// The index counts places after the child has been taken out: moving A to 2 in A, B, C gives B, C,
// A. A widget that is not a child here is left alone.
void Container::SetChildIndex(Widget& child, size_t index) {
    std::unique_ptr<Widget> taken = RemoveChild(child);
    if (taken) AddChildAt(std::move(taken), index);
}

Widget* Container::GetChild(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->Name() == name) return child.get();
    }
    return nullptr;
}

// Direct children win over deeper ones; after that each child container is searched in full before
// the next.
Widget* Container::FindDeep(std::string_view name) const {
    if (Widget* direct = GetChild(name)) return direct;
    for (const auto& child : _children) {
        if (auto* container = dynamic_cast<Container*>(child.get())) {
            if (Widget* found = container->FindDeep(name)) return found;
        }
    }
    return nullptr;
}

// The mask is held by handle, so this container does not own it through this call. Drawing and hit
// tests use its matrix relative to this container, so it should be a direct child. Null removes
// the mask.
void Container::SetMask(Widget* mask, bool reversed) {
    _mask = Handle<Widget>(mask);
    _maskReversed = reversed;
}

// The returned reference stays valid as more controllers are added, since the list stores pointers
// and the controller itself does not move.
Controller& Container::AddController(std::unique_ptr<Controller> controller) {
    controller->SetOwner(this);
    _controllers.push_back(std::move(controller));
    return *_controllers.back();
}

Controller* Container::GetController(std::string_view name) const {
    for (const auto& controller : _controllers) {
        if (controller->Name() == name) return controller.get();
    }
    return nullptr;
}

Transition& Container::AddTransition(std::unique_ptr<Transition> transition) {
    transition->SetOwner(this);
    _transitions.push_back(std::move(transition));
    return *_transitions.back();
}

Transition* Container::GetTransition(std::string_view name) const {
    for (const auto& transition : _transitions) {
        if (transition->Name() == name) return transition.get();
    }
    return nullptr;
}

Widget* Container::HitTest(const Vec2& local) {
    if (!Visible()) return nullptr;
    // With a clip or a mask, children that reach outside the box cannot be hit there. Without
    // either, they can.
    if ((ClipChildren() || _mask) && !Contains(local)) return nullptr;
    if (Widget* mask = _mask.Get()) {
        const Vec2 inMask = Vec2(glm::inverse(mask->LocalMatrix()) * Vec3(local, 1));
        // Rejects points outside a normal mask and points inside a reversed one. The mask's box
        // decides here, even when its shape is round.
        if (mask->Contains(inMask) == _maskReversed) return nullptr;
    }
    // A container that does not take touches passes them to nothing below it either.
    if (!Touchable()) return nullptr;
    for (size_t i = _children.size(); i-- > 0;) {
        Widget& child = *_children[i];
        if (&child == _mask.Get()) continue;
        const Vec2 inChild = Vec2(glm::inverse(child.LocalMatrix()) * Vec3(local, 1));
        if (Widget* hit = child.HitTest(inChild)) return hit;
    }
    // With no child hit, only an opaque container takes the touch itself; any other lets it
    // through to what lies behind.
    return _opaque && Widget::HitTest(local) != nullptr ? this : nullptr;
}

// Advances its own transitions before its children. Hidden children are not ticked, so everything
// below them pauses until they show again. The loops go by index and read the size each time,
// since a step may add or remove entries.
void Container::Tick(float unscaledSeconds) {
    for (size_t i = 0; i < _transitions.size(); ++i)
        _transitions[i]->Advance(unscaledSeconds);
    for (size_t i = 0; i < _children.size(); ++i) {
        if (_children[i]->Visible()) _children[i]->Tick(unscaledSeconds);
    }
}

void Container::DrawChildren(Painter& painter, const Mat3& toRoot, float alpha, bool grayed) {
    // The clip goes on before the mask and comes off after it, so the two are nested and the
    // mask's shape is clipped as well.
    if (_clip) painter.PushClip({0, 0, Width(), Height()});
    Widget* mask = _mask.Get();
    if (mask != nullptr) {
        // The mask is drawn in its own place, as a shape, into the stencil rather than the picture.
        painter.PushMask(*mask, mask->LocalMatrix(), _maskReversed);
    }
    for (size_t i = 0; i < _children.size(); ++i) {
        Widget& child = *_children[i];
        if (&child == mask) continue;
        child.Draw(painter, toRoot, alpha, grayed);
    }
    if (mask != nullptr) painter.PopMask();
    if (_clip) painter.PopClip();
}

}  // namespace engine
