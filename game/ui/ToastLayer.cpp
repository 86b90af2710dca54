/*
 * Centres toasts in one shared window and gives them back to the pool after their transition. Play
 * adds the toast as a child; Finish only notes a handle in _finished, and the next Tick removes
 * the noted children.
 */
#include "game/ui/ToastLayer.h"

#include "engine/core/Log.h"
#include "engine/ui/Package.h"
#include "engine/ui/Transition.h"
#include "engine/ui/Widgets.h"

namespace game {
namespace {

constexpr int ToastOrder = 60;

// Holds a handle, not a pointer, so a layer destroyed with the UI root reads as null here and
// Instance builds another.
engine::Handle<engine::Widget>& Shared() {
    static engine::Handle<engine::Widget> layer;
    return layer;
}

}  // namespace

ToastLayer& ToastLayer::Instance() {
    engine::Handle<engine::Widget>& shared = Shared();
    if (auto* alive = shared.Get() ? shared->As<ToastLayer>() : nullptr) return *alive;
    auto layer = std::make_unique<ToastLayer>();
    layer->SetName("ToastLayer");
    layer->SetSortingOrder(ToastOrder);
    auto& added = static_cast<ToastLayer&>(engine::UiRoot::Instance().AddWindow(std::move(layer)));
    shared = engine::Handle<engine::Widget>(&added);
    return added;
}

void ToastLayer::Play(std::unique_ptr<engine::Widget> toast, const std::string& text) {
    if (!toast) {
        engine::Log::Warning("ShowToast: no toast component to show \"{}\"", text);
        return;
    }
    const engine::UiRoot& root = engine::UiRoot::Instance();
    // The size is taken from the root for each toast, because the centre below is worked out from
    // it.
    SetSize(root.Width(), root.Height());
    if (!IsShowing()) Show();
    auto* com = toast->As<engine::Container>();
    if (com != nullptr) {
        if (auto* label =
                com->FindDeep("Text_Toast") ? com->FindDeep("Text_Toast")->As<engine::Label>() : nullptr)
            label->SetText(text);
    }
    toast->SetTouchable(false);
    toast->SetPivot(0.5f, 0.5f, true);
    toast->SetPosition(Width() * 0.5f, Height() * 0.5f);
    // Ownership passes to the layer here. `com` still points at the same object and is used below.
    engine::Widget& shown = AddChild(std::move(toast));
    engine::Handle<engine::Widget> handle(&shown);
    engine::Handle<engine::Widget> self(this);
    if (com == nullptr || com->TransitionCount() == 0) {
        Finish(shown);  // nothing to play: it leaves at once
        return;
    }
    com->TransitionAt(0).Play(1, 0, [self, handle] {
        // Either the layer or the toast may be gone when the transition ends, so both handles are
        // checked.
        if (self && handle) static_cast<ToastLayer&>(*self).Finish(*handle);
    });
}

void ToastLayer::Finish(engine::Widget& toast) {
    _finished.emplace_back(&toast);
}

void ToastLayer::Tick(float unscaledSeconds) {
    Window::Tick(unscaledSeconds);
    // The list is moved out first, so a Finish call made during the loop goes into the next tick's
    // list and doesn't disturb this one.
    auto finished = std::move(_finished);
    _finished.clear();
    for (auto& handle : finished) {
        // A toast that has been destroyed or has left this layer is skipped.
        if (engine::Widget* toast = handle.Get(); toast != nullptr && toast->Parent() == this)
            engine::UiPool::Return(RemoveChild(*toast));
    }
}

engine::Widget* ToastLayer::HitTest(const engine::Vec2& local) {
    (void)local;
    return nullptr;  // toasts never stand in the way of a touch
}

}  // namespace game
