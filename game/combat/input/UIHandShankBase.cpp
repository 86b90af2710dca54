/*
 * Records a stick's rest geometry from its view and gives derived sticks the conversions between
 * root, view and parent space. A touch measured by LocalTouchPos is relative to the pivot, while
 * PlaceKnob expects top-left coordinates; Offset bridges the two.
 */
#include "game/combat/input/UIHandShankBase.h"

#include "engine/ui/Widgets.h"
#include "game/frame/Clock.h"

namespace game {

namespace {

constexpr const char* KnobName = "Loader_Axes";

}  // namespace

UIHandShankBase::UIHandShankBase(engine::Widget& parent, engine::Container& view)
    : Com_HandShank(view), Parent(parent) {
    Loader_Axes = engine::Handle<engine::Loader>(view.GetChildAs<engine::Loader>(KnobName));
    // Without a knob in the view both positions stay zero and PlaceKnob does nothing.
    if (engine::Loader* knob = Loader_Axes.Get()) DefaultAxesPos = CureentPos = {knob->Position(), 0};
    DefaultHandShankPos = {view.Position(), 0};
    OffsetX = view.Width() * 0.5f;
    OffsetY = view.Height() * 0.5f;
}

UIHandShankBase::~UIHandShankBase() {
    // The clock's completion reaches back into this stick, so it must not outlive it.
    StopReleaseClock();
}

void UIHandShankBase::Offset() {
    // Adds on every call, so it belongs once after each pivot-relative position. In a 200 by 100
    // view, (0, 0) becomes (100, 50).
    CureentPos += engine::Vec3(OffsetX, OffsetY, 0);
}

engine::Vec3 UIHandShankBase::LocalTouchPos(const engine::UiEvent& context) const {
    const engine::Container& view = *Com_HandShank;
    const engine::Vec2 local = view.RootToLocal(context.Position) - view.Pivot() * view.Size();
    return {local, 0};
}

engine::Vec2 UIHandShankBase::ParentTouchPos(const engine::UiEvent& context) const {
    const engine::Widget* parent = Com_HandShank->Parent();
    return parent != nullptr ? parent->RootToLocal(context.Position) : context.Position;
}

bool UIHandShankBase::IsOnView(const engine::UiEvent& context) const {
    const engine::Widget* view = Com_HandShank.Get();
    // Climbs from the touched widget to the root; a touch without a target gives false.
    for (const engine::Widget* at = context.Target.Get(); at != nullptr; at = at->Parent()) {
        if (at == view) return true;
    }
    return false;
}

void UIHandShankBase::PlaceKnob(const engine::Vec3& pos) {
    if (engine::Loader* knob = Loader_Axes.Get()) knob->SetPosition(pos.x, pos.y);
}

void UIHandShankBase::StopReleaseClock() {
    // Terminated before it is released, since dropping this pointer alone would not stop a clock
    // that is also held elsewhere.
    if (RemoteReleaseClock) RemoteReleaseClock->SetIsTerminate(true);
    RemoteReleaseClock.reset();
}

}  // namespace game
