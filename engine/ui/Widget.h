#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/host/Host.h"
#include "engine/math/Math.h"
#include "engine/ui/Painter.h"
#include "engine/ui/Signal.h"

namespace engine {

class Container;
class Controller;
class Widget;

/// A touch or click travelling through the UI. `Target` is the widget it started on; `Current` the one
/// whose listeners run now. Stopping propagation keeps it from the parents.
struct UiEvent {
    Handle<Widget> Target;
    Handle<Widget> Current;
    Vec2 Position{0};  ///< UI units from the root's top left
    PointerButton Button = PointerButton::Primary;
    bool Stopped = false;
    void StopPropagation() { Stopped = true; }
};

using UiSignal = Signal<UiEvent&>;

/// Something on the UI: a position, a size and a look, inside a container that owns it.
///
/// Positions are UI units relative to the parent's top left, y down. With PivotAsAnchor the position is
/// where the pivot sits, else where the top left corner sits. Scale and rotation turn about the pivot.
/// Everything has alpha, visible, touchable, greyed and custom data (text ids live there). The tree owns
/// widgets; everyone else holds a Handle<Widget>.
class Widget : public Object {
public:
    Widget();
    ~Widget() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// The package item it was made from ("ui://Package/Item"), if any.
    const std::string& ResourceUrl() const { return _resourceUrl; }
    void SetResourceUrl(std::string url) { _resourceUrl = std::move(url); }
    const std::string& Data() const { return _data; }
    void SetData(std::string data) { _data = std::move(data); }

    /// How a child follows its parent's height when the parent is resized, so that a window authored
    /// 1624 units high fits any screen shape: it stays put, keeps its distance to the bottom edge, keeps its
    /// place relative to the middle, grows and shrinks with the parent, or (Lower) keeps its top relative to
    /// the middle and its bottom edge's distance to the bottom, growing by half of what the parent grows.
    enum class HeightRule { None, Bottom, Middle, Stretch, Lower };
    HeightRule FollowHeight() const { return _followHeight; }
    void SetFollowHeight(HeightRule rule) { _followHeight = rule; }

    float X() const { return _position.x; }
    float Y() const { return _position.y; }
    Vec2 Position() const { return _position; }
    void SetPosition(float x, float y);
    void SetX(float x) { SetPosition(x, _position.y); }
    void SetY(float y) { SetPosition(_position.x, y); }
    float Width() const { return _size.x; }
    float Height() const { return _size.y; }
    Vec2 Size() const { return _size; }
    void SetSize(float width, float height);
    Vec2 Pivot() const { return _pivot; }
    void SetPivot(float x, float y, bool asAnchor = false);
    bool PivotAsAnchor() const { return _pivotAsAnchor; }
    Vec2 Scale() const { return _scale; }
    void SetScale(float x, float y) { _scale = {x, y}; }
    float Rotation() const { return _rotation; }
    void SetRotation(float degrees) { _rotation = degrees; }
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = Clamp01(alpha); }
    bool Visible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }
    bool Touchable() const { return _touchable; }
    void SetTouchable(bool touchable) { _touchable = touchable; }
    bool Grayed() const { return _grayed; }
    virtual void SetGrayed(bool grayed) { _grayed = grayed; }
    bool Draggable() const { return _draggable; }
    void SetDraggable(bool draggable) { _draggable = draggable; }
    /// Keeps a dragged widget inside this rectangle of the root (width 0: no bounds).
    void SetDragBounds(const UiRect& bounds) { _dragBounds = bounds; }
    const UiRect& DragBounds() const { return _dragBounds; }

    Container* Parent() const { return _parent; }
    /// Shown: visible itself, and every container above it visible and on the root.
    bool OnStage() const;
    /// Visible and every parent visible (whether or not it is on the root).
    bool VisibleInTree() const;

    /// Parent space from local space (a 2D affine matrix).
    Mat3 LocalMatrix() const;
    Mat3 LocalToRoot() const;
    Vec2 LocalToRoot(const Vec2& local) const;
    Vec2 RootToLocal(const Vec2& root) const;
    /// The widget's box in root units (the bounds of its turned, scaled rectangle).
    UiRect RootRect() const;

    /// The widget under `local` (in this widget's space), this one or a child; null when none takes touches.
    virtual Widget* HitTest(const Vec2& local);
    /// Whether `local` is inside the shape that takes touches.
    virtual bool Contains(const Vec2& local) const;

    /// Draws the widget and what it holds.
    void Draw(Painter& painter, const Mat3& parentToRoot, float parentAlpha, bool parentGrayed);

    /// What this widget's text shows, markup removed (buttons their title); "" for widgets without text.
    virtual std::string PlainText() const { return ""; }
    /// Views this widget as a more specific kind; null when it is not one.
    template <typename T>
    T* As() {
        return dynamic_cast<T*>(this);
    }

    /// Gears tie a property to a controller's page (see Controller); applied whenever the page changes.
    struct Gear {
        enum class Kind { Display, XY, Size, Look, Color, Text, Icon };
        Kind What = Kind::Display;
        Handle<Controller> By;
        std::vector<int> Pages;                    ///< Display: the pages it shows on
        std::vector<std::pair<int, Vec4>> Values;  ///< page and value (xy, size, look: alpha/rotation/grayed)
        std::vector<std::pair<int, std::string>> Texts;  ///< Text, Icon, Color (as "#RRGGBB")
        Vec4 Default{0};
        std::string DefaultText;
        bool Captured = false;
    };
    void AddGear(Gear gear);
    void ApplyGears(const Controller& changed);

    UiSignal OnClick;
    UiSignal OnRightClick;
    UiSignal OnTouchBegin;
    UiSignal OnTouchMove;
    UiSignal OnTouchEnd;
    UiSignal OnDragStart;
    UiSignal OnDragMove;
    UiSignal OnDragEnd;

    /// The colour a widget draws in (text colour, picture tint, graph fill); widgets without one ignore it.
    virtual void SetTint(const Color& color) { ApplyGearColor(color); }

    /// The widget's own answer to a primary touch pressing or releasing on it or inside it, and to a
    /// click, before its listeners hear of it (a button's pressed look, a check box's toggle).
    virtual void HandlePress(bool down) { (void)down; }
    virtual void HandleClick() {}
    /// A click went through `child` (a direct child) of this widget on its way up (lists pick items so).
    virtual void HandleChildClick(Widget& child, UiEvent& event) {
        (void)child;
        (void)event;
    }
    /// A touch that began on or inside this widget moved by `delta` units; true when the widget used the
    /// move (a list scrolling), which also cancels the click.
    virtual bool HandleDrag(const Vec2& delta) {
        (void)delta;
        return false;
    }
    /// The touch that HandleDrag saw has ended.
    virtual void HandleDragEnd() {}

    /// Called once a frame while the widget is on stage (the UI phase).
    virtual void Tick(float unscaledSeconds) { (void)unscaledSeconds; }

protected:
    /// Draws the widget's own look in local space, before its children.
    virtual void DrawSelf(Painter& painter) { (void)painter; }
    virtual void DrawChildren(Painter& painter, const Mat3& toRoot, float alpha, bool grayed) {
        (void)painter;
        (void)toRoot;
        (void)alpha;
        (void)grayed;
    }
    virtual void OnSizeChanged() {}
    /// Text and icon gears reach text widgets and loaders through these.
    virtual void ApplyGearText(const std::string& text) { (void)text; }
    virtual void ApplyGearIcon(const std::string& url) { (void)url; }
    virtual void ApplyGearColor(const Color& color) { (void)color; }

private:
    friend class Container;
    std::string _name;
    std::string _resourceUrl;
    std::string _data;
    HeightRule _followHeight = HeightRule::None;
    Vec2 _position{0};
    Vec2 _size{0};
    Vec2 _pivot{0};
    bool _pivotAsAnchor = false;
    Vec2 _scale{1};
    float _rotation = 0;
    float _alpha = 1;
    bool _visible = true;
    bool _touchable = true;
    bool _grayed = false;
    bool _draggable = false;
    UiRect _dragBounds;
    Container* _parent = nullptr;  // the parent owns this widget and outlives it in the tree
    std::vector<Gear> _gears;
};

/// A widget that holds others: package components, windows, lists, the root.
///
/// Owns its children. Children are drawn in order (later on top) and hit-tested in reverse. With
/// ClipChildren, children are cut to its box; a mask child (a graph) cuts them to its shape instead,
/// or to everything outside it when reversed. Holds the controllers and transitions of its component.
class Container : public Widget {
public:
    Container();
    ~Container() override;

    size_t ChildCount() const { return _children.size(); }
    Widget& ChildAt(size_t index) const { return *_children[index]; }
    Widget& AddChild(std::unique_ptr<Widget> child);
    Widget& AddChildAt(std::unique_ptr<Widget> child, size_t index);
    /// Takes the child out of the tree and gives it back (to pool or move it); null if it is not a child.
    std::unique_ptr<Widget> RemoveChild(Widget& child);
    void RemoveChildren();
    size_t ChildIndex(const Widget& child) const;
    void SetChildIndex(Widget& child, size_t index);
    /// A direct child by name; null when there is none.
    Widget* GetChild(std::string_view name) const;
    /// A child by name at any depth, the shallowest first.
    Widget* FindDeep(std::string_view name) const;
    template <typename T>
    T* GetChildAs(std::string_view name) const {
        Widget* child = GetChild(name);
        return child != nullptr ? child->As<T>() : nullptr;
    }

    /// Whether touches on the container's empty area stop at it (true) or pass through to what is below.
    bool Opaque() const { return _opaque; }
    void SetOpaque(bool opaque) { _opaque = opaque; }
    bool ClipChildren() const { return _clip; }
    void SetClipChildren(bool clip) { _clip = clip; }
    /// A graph child whose shape clips the others; `reversed` shows only what lies outside it.
    void SetMask(Widget* mask, bool reversed = false);

    Controller& AddController(std::unique_ptr<Controller> controller);
    Controller* GetController(std::string_view name) const;
    size_t ControllerCount() const { return _controllers.size(); }
    Controller& ControllerAt(size_t index) const { return *_controllers[index]; }

    class Transition& AddTransition(std::unique_ptr<class Transition> transition);
    class Transition* GetTransition(std::string_view name) const;
    size_t TransitionCount() const { return _transitions.size(); }
    class Transition& TransitionAt(size_t index) const {
        return *_transitions[index];
    }

    Widget* HitTest(const Vec2& local) override;
    void Tick(float unscaledSeconds) override;

    /// Called by the package loader once the whole component exists (children, controllers, gears).
    virtual void ConstructFromPackage() {}

protected:
    void DrawChildren(Painter& painter, const Mat3& toRoot, float alpha, bool grayed) override;

private:
    std::vector<std::unique_ptr<Widget>> _children;
    std::vector<std::unique_ptr<Controller>> _controllers;
    std::vector<std::unique_ptr<class Transition>> _transitions;
    bool _clip = false;
    bool _opaque = true;
    Handle<Widget> _mask;
    bool _maskReversed = false;
};

}  // namespace engine
