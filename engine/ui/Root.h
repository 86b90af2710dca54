#pragma once

#include <memory>
#include <vector>

#include "engine/host/Host.h"
#include "engine/ui/Widget.h"

namespace engine {

class Graph;
class Window;

/// A window of the UI: a content pane shown on the root at a sorting order, optionally modal.
///
/// The root owns every window once added, shown or not; hiding parks it off stage. The first Show
/// runs OnInit. Show and hide go through DoShowAnimation and DoHideAnimation, which a subclass may
/// animate; they must end in OnShown and HideImmediately respectively.
class Window : public Container {
public:
    Window();

    Widget* ContentPane() const { return _contentPane.Get(); }
    /// Makes `pane` the window's content (replacing any before); the window takes the pane's size.
    void SetContentPane(std::unique_ptr<Widget> pane);
    bool Modal() const { return _modal; }
    void SetModal(bool modal);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);
    bool IsShowing() const { return _showing; }
    bool Initialised() const { return _initialised; }

    void Show();
    void Hide();
    void HideImmediately();

protected:
    virtual void OnInit() {}
    virtual void OnShown() {}
    virtual void OnHide() {}
    virtual void DoShowAnimation() { OnShown(); }
    virtual void DoHideAnimation() { HideImmediately(); }

private:
    friend class UiRoot;
    Handle<Widget> _contentPane;
    bool _modal = false;
    int _sortingOrder = 0;
    bool _showing = false;
    bool _initialised = false;
    bool _fitted = false;  // its full-screen pane follows the stage's height
};

/// The stage: the top of the UI tree, 750 units wide and as tall as the screen's shape makes it.
///
/// Holds the windows (in sorting order), the modal backdrop under the topmost modal window, the touch
/// being tracked and the widget that captured it. Touches arrive from the host in window pixels and are
/// delivered to widgets as clicks, touch begin/move/end, drags and right clicks.
class UiRoot : public Container {
public:
    static constexpr float DesignWidth = 750;
    static constexpr float DesignHeight = 1624;

    static UiRoot& Instance();

    /// Fits 750 units to a screen of `width` x `height` pixels.
    void SetScreenSize(int width, int height);
    /// Pixels per unit.
    float ContentScale() const { return _scale; }

    /// Takes ownership of a window (hidden); answers it for showing.
    Window& AddWindow(std::unique_ptr<Window> window);
    void ShowWindow(Window& window);
    void HideWindow(Window& window);
    /// Windows on stage, bottom first.
    std::vector<Window*> ShowingWindows() const;
    /// The backdrop colour of modal windows (black at 0.6 by default).
    void SetModalColor(const Color& color);
    bool ModalShowing() const;

    /// A touch from the host, in window pixels from the top left.
    void HandlePointer(const PointerEvent& event);
    /// The widget a touch at `root` (units) would reach; null when none takes it.
    Widget* HitTestRoot(const Vec2& root);
    /// Whether a touch at the widget's centre would reach it (or something inside it).
    bool Reaches(const Widget& widget);

    /// Ticks transitions and lists of everything on stage (the UI phase).
    void TickAll(float unscaledSeconds);
    /// Draws everything on stage.
    void DrawAll(Painter& painter);

    /// Tears the stage down (tests).
    void Reset();

private:
    UiRoot();
    void Sort();
    void PlaceModalLayer();
    void FitToScreen(Window& window);
    std::vector<Widget*> Chain(Widget* target) const;

    float _scale = 1;
    Handle<Widget> _modalLayer;
    std::unique_ptr<Container> _parking;  // hidden windows wait here, owned but off stage
    Handle<Widget> _captured;
    Handle<Widget> _pressedOn;
    Vec2 _lastPointer{0};
    Vec2 _downPointer{0};
    bool _dragged = false;
    Handle<Widget> _dragging;
    Handle<Widget> _rightDown;
};

}  // namespace engine
