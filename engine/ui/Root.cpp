/*
 * Moves windows between a hidden parking container and the stage, and turns host pointer events
 * into widget signals. Showing a window reparents it, fits it to the stage height, sorts the
 * children and then places the modal backdrop; hiding parks it again and places the backdrop anew.
 * A primary press captures the widget under it, and the moves and release that follow go to that
 * widget until the capture ends. Widgets are remembered between events through handles, because
 * listeners can destroy them in the meantime.
 */
#include "engine/ui/Root.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

/// A move shorter than this (units) still counts as a tap, not a drag.
constexpr float TapSlop = 12;

}  // namespace

Window::Window() {
    SetOpaque(false);
}

// The old pane is destroyed here, since the ownership RemoveChild hands back is dropped. A null
// pane leaves the window without content and at its present size.
void Window::SetContentPane(std::unique_ptr<Widget> pane) {
    if (Widget* old = _contentPane.Get()) RemoveChild(*old);
    if (!pane) return;
    // The size must be read before the move below empties `pane`.
    SetSize(pane->Width(), pane->Height());
    Widget& added = AddChild(std::move(pane));
    _contentPane = Handle<Widget>(&added);
}

// On a showing window ShowWindow finds it already on the root, so it only fits, sorts and places
// the backdrop again. A hidden window gets the change at its next Show.
void Window::SetModal(bool modal) {
    _modal = modal;
    if (_showing) UiRoot::Instance().ShowWindow(*this);
}

void Window::SetSortingOrder(int order) {
    _sortingOrder = order;
    if (_showing) UiRoot::Instance().ShowWindow(*this);
}

void Window::Show() {
    if (_showing) return;
    UiRoot::Instance().ShowWindow(*this);
    // Set before OnInit, so a sorting order or modal flag changed there takes effect on stage at
    // once, and a nested Show returns early.
    _showing = true;
    if (!_initialised) {
        _initialised = true;
        OnInit();
    }
    DoShowAnimation();
}

// The window stays on stage and counts as showing until the animation ends in HideImmediately.
void Window::Hide() {
    if (!_showing) return;
    DoHideAnimation();
}

void Window::HideImmediately() {
    if (!_showing) return;
    // Cleared first, so a hide requested from OnHide returns at once. OnHide runs when the window
    // is already off stage.
    _showing = false;
    UiRoot::Instance().HideWindow(*this);
    OnHide();
}

UiRoot& UiRoot::Instance() {
    static UiRoot root;
    return root;
}

// The backdrop has to exist before SetScreenSize, which sizes it. The starting size gives a scale
// of 1.
UiRoot::UiRoot() : _parking(std::make_unique<Container>()) {
    SetName("Root");
    SetOpaque(false);
    auto backdrop = std::make_unique<Graph>();
    backdrop->SetName("ModalLayer");
    backdrop->DrawRect(0, Color{0, 0, 0, 0}, Color{0, 0, 0, 0.6f});
    backdrop->SetVisible(false);
    _modalLayer = Handle<Widget>(&AddChild(std::move(backdrop)));
    SetScreenSize(750, 1624);
}

// A 1500 x 3000 screen gives scale 2 and a stage of 750 x 1500 units. A width of zero or less
// falls back to scale 1 instead of dividing by it. Parked windows are not touched here; ShowWindow
// fits them when they come on stage.
void UiRoot::SetScreenSize(int width, int height) {
    _scale = width > 0 ? static_cast<float>(width) / DesignWidth : 1.0f;
    SetSize(DesignWidth, height / _scale);
    if (Widget* layer = _modalLayer.Get()) layer->SetSize(Width(), Height());
    for (Window* window : ShowingWindows())
        FitToScreen(*window);
}

void UiRoot::FitToScreen(Window& window) {
    // Windows authored for the full design screen take the stage's height; their children follow by rule.
    Widget* pane = window.ContentPane();
    if (pane == nullptr || pane->Width() != DesignWidth) return;
    // Once fitted, a pane no longer has the design height, so `_fitted` is what lets it follow
    // later changes: 1624 becomes 1500 on one screen and then 1400 on the next. A pane of any
    // other height that was never fitted keeps its size.
    if (window.Height() != pane->Height() || (pane->Height() != DesignHeight && !window._fitted)) return;
    window._fitted = true;
    pane->SetSize(pane->Width(), Height());
    window.SetSize(window.Width(), Height());
}

Window& UiRoot::AddWindow(std::unique_ptr<Window> window) {
    // Taken before the move; the window keeps its address when ownership passes to the parking
    // container. `window` must not be null.
    Window& added = *window;
    _parking->AddChild(std::move(window));
    return added;
}

void UiRoot::ShowWindow(Window& window) {
    if (window.Parent() == _parking.get()) {
        AddChild(_parking->RemoveChild(window));
    } else if (window.Parent() == nullptr) {
        Log::Warning("window {} was never added to the root", window.Name());
        return;
    }
    FitToScreen(window);
    // Sorting comes before the backdrop, because PlaceModalLayer takes the last modal child as the
    // topmost.
    Sort();
    PlaceModalLayer();
}

void UiRoot::HideWindow(Window& window) {
    if (window.Parent() == this) _parking->AddChild(RemoveChild(window));
    PlaceModalLayer();
}

std::vector<Window*> UiRoot::ShowingWindows() const {
    std::vector<Window*> windows;
    for (size_t i = 0; i < ChildCount(); ++i) {
        if (auto* window = ChildAt(i).As<Window>()) windows.push_back(window);
    }
    return windows;
}

void UiRoot::SetModalColor(const Color& color) {
    if (auto* layer = _modalLayer.Get() ? _modalLayer->As<Graph>() : nullptr)
        layer->DrawRect(0, Color{0, 0, 0, 0}, color);
}

bool UiRoot::ModalShowing() const {
    return _modalLayer && _modalLayer->Visible();
}

// Children that are not windows sort as order 0, the backdrop among them, so PlaceModalLayer has
// to run afterwards to put it back in place. Orders 10, 0, 10 become 0, 10, 10, with the two tens
// in their former order.
void UiRoot::Sort() {
    // Stable, so windows of one sorting order keep the order they were shown in.
    std::vector<Widget*> order;
    for (size_t i = 0; i < ChildCount(); ++i)
        order.push_back(&ChildAt(i));
    std::stable_sort(order.begin(), order.end(), [](Widget* a, Widget* b) {
        auto key = [](Widget* w) {
            auto* window = w->As<Window>();
            return window != nullptr ? window->SortingOrder() : 0;
        };
        return key(a) < key(b);
    });
    // Works from the pointer list, since the child indices shift while widgets are moved. Filling
    // from index 0 upwards leaves the places already set undisturbed.
    for (size_t i = 0; i < order.size(); ++i)
        SetChildIndex(*order[i], i);
}

void UiRoot::PlaceModalLayer() {
    Widget* layer = _modalLayer.Get();
    if (layer == nullptr) return;
    Window* topModal = nullptr;
    for (size_t i = 0; i < ChildCount(); ++i) {
        auto* window = ChildAt(i).As<Window>();
        if (window != nullptr && window->Modal()) topModal = window;
    }
    layer->SetVisible(topModal != nullptr);
    // Taken out before the modal window's index is read, as removal can shift it. With children A,
    // backdrop, M, removal leaves M at 1, and inserting at 1 gives A, backdrop, M again; the
    // earlier index 2 would put the backdrop above M.
    std::unique_ptr<Widget> taken = RemoveChild(*layer);
    // Right below the topmost modal window, so that it and what lies above it stay reachable.
    AddChildAt(std::move(taken), topModal != nullptr ? ChildIndex(*topModal) : 0);
}

Widget* UiRoot::HitTestRoot(const Vec2& root) {
    return HitTest(root);
}

// Walks up from whatever the centre point hits, so a hit on a descendant counts, while another
// window lying over the centre makes the answer false.
bool UiRoot::Reaches(const Widget& widget) {
    if (!widget.VisibleInTree()) return false;
    const UiRect rect = widget.RootRect();
    const Vec2 centre{rect.X + rect.Width / 2, rect.Y + rect.Height / 2};
    for (Widget* hit = HitTestRoot(centre); hit != nullptr; hit = hit->Parent()) {
        if (hit == &widget) return true;
    }
    return false;
}

// Target first, then its ancestors, without the root itself. A null target gives an empty chain.
std::vector<Widget*> UiRoot::Chain(Widget* target) const {
    std::vector<Widget*> chain;
    for (Widget* at = target; at != nullptr && at != this; at = at->Parent())
        chain.push_back(at);
    return chain;
}

void UiRoot::HandlePointer(const PointerEvent& pointer) {
    const Vec2 at{pointer.X / _scale, pointer.Y / _scale};
    UiEvent event;
    event.Position = at;
    event.Button = pointer.Button;
    // Raises a signal on the chain from the target upwards until a listener stops it; handles are checked
    // at each step, since a listener may close a window or return widgets to a pool.
    auto bubble = [&](Widget* target, UiSignal Widget::*signal) {
        std::vector<Handle<Widget>> chain;
        for (Widget* w : Chain(target))
            chain.emplace_back(w);
        event.Target = Handle<Widget>(target);
        event.Stopped = false;
        for (auto& handle : chain) {
            Widget* w = handle.Get();
            // A destroyed widget ends the bubbling; its former ancestors are not told.
            if (w == nullptr) break;
            event.Current = handle;
            (w->*signal).Raise(event);
            if (event.Stopped) break;
        }
    };

    // The secondary button keeps its own pressed widget and leaves the primary capture and drag
    // alone. Press and release must hit exactly the same widget, not merely a relative of it.
    if (pointer.Button == PointerButton::Secondary) {
        if (pointer.Phase == PointerPhase::Down) _rightDown = Handle<Widget>(HitTestRoot(at));
        if (pointer.Phase == PointerPhase::Up) {
            Widget* target = HitTestRoot(at);
            if (target != nullptr && target == _rightDown.Get()) bubble(target, &Widget::OnRightClick);
            _rightDown.Reset();
        }
        return;
    }

    switch (pointer.Phase) {
        case PointerPhase::Down: {
            Widget* target = HitTestRoot(at);
            _captured = Handle<Widget>(target);
            _pressedOn = _captured;
            _downPointer = _lastPointer = at;
            _dragged = false;
            _dragging.Reset();
            if (target == nullptr) return;
            for (Widget* w : Chain(target))
                w->HandlePress(true);
            bubble(target, &Widget::OnTouchBegin);
            break;
        }
        case PointerPhase::Move: {
            Widget* target = _captured.Get();
            const Vec2 delta = at - _lastPointer;
            _lastPointer = at;
            if (target == nullptr) return;
            // Measured from the press point, not along the path: an offset of (9, 7) is about 11.4
            // units and still a tap, (9, 8) is about 12.04 and starts a drag. Once started, coming
            // back to the press point does not undo it.
            if (!_dragged && glm::length(at - _downPointer) < TapSlop) {
                bubble(target, &Widget::OnTouchMove);
                return;
            }
            const bool starting = !_dragged;
            _dragged = true;
            // A draggable widget on the chain moves with the finger; otherwise a list scrolls.
            if (starting) {
                // The draggable widget nearest to the target wins.
                for (Widget* w : Chain(target)) {
                    if (w->Draggable()) {
                        _dragging = Handle<Widget>(w);
                        bubble(w, &Widget::OnDragStart);
                        break;
                    }
                }
            }
            // Fetched again through the handle, because an OnDragStart listener may have destroyed
            // the widget.
            if (Widget* dragged = _dragging.Get()) {
                // The first step applies the whole distance from the press, so the widget does not
                // lag by the slop: after three moves of 5 units it jumps by 15, then follows each
                // delta.
                Vec2 p = dragged->Position() + (starting ? at - _downPointer : delta);
                const UiRect& bounds = dragged->DragBounds();
                // Bounds with neither width nor height leave the drag free. In bounds 300 wide
                // from X 0, a widget 100 wide may sit at 0 to 200; one 400 wide is held at 0, as
                // the max keeps the upper limit from falling below the lower, which std::clamp
                // requires.
                if (bounds.Width > 0 || bounds.Height > 0) {
                    p.x =
                        std::clamp(p.x, bounds.X, bounds.X + std::max(0.0f, bounds.Width - dragged->Width()));
                    p.y = std::clamp(p.y, bounds.Y,
                                     bounds.Y + std::max(0.0f, bounds.Height - dragged->Height()));
                }
                dragged->SetPosition(p.x, p.y);
                bubble(dragged, &Widget::OnDragMove);
            } else {
                const Vec2 move = starting ? at - _downPointer : delta;
                // The first widget up the chain that accepts the movement keeps it from those
                // above.
                for (Widget* w : Chain(target)) {
                    if (w->HandleDrag(move)) break;
                }
            }
            bubble(target, &Widget::OnTouchMove);
            break;
        }
        case PointerPhase::Up: {
            Widget* target = _captured.Get();
            _captured.Reset();
            if (target == nullptr) return;
            // Runs for the whole chain, whether or not a drag took place, so that press states are
            // undone before any release listener runs.
            for (Widget* w : Chain(target)) {
                w->HandlePress(false);
                w->HandleDragEnd();
            }
            bubble(target, &Widget::OnTouchEnd);
            if (Widget* dragged = _dragging.Get()) bubble(dragged, &Widget::OnDragEnd);
            _dragging.Reset();
            if (_dragged) return;
            // A click needs the release over the widget that was pressed (or inside it).
            bool over = false;
            for (Widget* hit = HitTestRoot(at); hit != nullptr; hit = hit->Parent()) {
                if (hit == target) over = true;
            }
            if (!over) return;
            // Unlike `bubble`, each step also calls the widget's own handlers before its
            // listeners. For a label in an item in a list, the list gets HandleChildClick with the
            // item, then HandleClick, then OnClick. `previous` is empty on the first step, so the
            // pressed widget gets no child click. A stopped event keeps the ancestors from all
            // three.
            std::vector<Handle<Widget>> chain;
            for (Widget* w : Chain(target))
                chain.emplace_back(w);
            event.Target = Handle<Widget>(target);
            event.Stopped = false;
            Handle<Widget> previous;
            for (auto& handle : chain) {
                Widget* w = handle.Get();
                if (w == nullptr) break;
                if (Widget* child = previous.Get()) w->HandleChildClick(*child, event);
                w->HandleClick();
                event.Current = handle;
                w->OnClick.Raise(event);
                if (event.Stopped) break;
                previous = handle;
            }
            break;
        }
    }
}

void UiRoot::TickAll(float unscaledSeconds) {
    Tick(unscaledSeconds);
}

void UiRoot::DrawAll(Painter& painter) {
    Mat3 identity(1);
    for (size_t i = 0; i < ChildCount(); ++i)
        ChildAt(i).Draw(painter, identity, 1, false);
}

void UiRoot::Reset() {
    _captured.Reset();
    _dragging.Reset();
    // Collected first, since removing children while indexing them would skip some. Dropping the
    // returned ownership destroys the windows, so references from AddWindow end here. The backdrop
    // is spared because only the constructor makes one.
    std::vector<Widget*> windows;
    for (size_t i = 0; i < ChildCount(); ++i) {
        if (&ChildAt(i) != _modalLayer.Get()) windows.push_back(&ChildAt(i));
    }
    for (Widget* w : windows)
        RemoveChild(*w);
    _parking->RemoveChildren();
    PlaceModalLayer();
}

}  // namespace engine
