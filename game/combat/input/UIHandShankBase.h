#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/ui/Widget.h"

namespace engine {
class Loader;
}

namespace game {

class Clock;

/// The common part of the battle screen's two sticks: a view with a knob ("Loader_Axes") inside a window's
/// content, the knob's rest and current positions, and the touch flags. The move stick and the skill stick
/// derive from it and answer the touch events their window forwards.
///
/// A plain object owned by the battle window for as long as the window lives; it holds the widgets by
/// handle. Positions are UI units in the stick's own space, from its top left, so the knob's centre at rest
/// is (OffsetX, OffsetY) when the view is authored with its knob in the middle.
class UIHandShankBase {
public:
    /// The host gives the UI one finger, so every touch the stick sees is this one.
    static constexpr int PrimaryTouch = 0;

    UIHandShankBase(engine::Widget& parent, engine::Container& view);
    virtual ~UIHandShankBase();
    UIHandShankBase(const UIHandShankBase&) = delete;
    UIHandShankBase& operator=(const UIHandShankBase&) = delete;

    engine::Handle<engine::Container> Com_HandShank;  ///< the stick's view
    engine::Handle<engine::Loader> Loader_Axes;       ///< the knob
    engine::Handle<engine::Widget> Parent;            ///< the window content the stick lives in
    engine::Vec3 DefaultHandShankPos{0};              ///< the view's position when built
    engine::Vec3 DefaultAxesPos{0};                   ///< the knob's centre at rest
    engine::Vec3 CureentPos{0};                       ///< the knob's current position
    float OffsetX = 0;                                ///< half the view's width when built
    float OffsetY = 0;                                ///< half the view's height when built
    bool TouchBegin = false;                          ///< a touch owns the stick
    bool TouchMove = false;                           ///< the latest move was outside the dead zone
    bool IsMoved = false;                             ///< the touch has left the dead zone at least once
    bool IsRemoteMove = false;                        ///< a flick is armed
    std::shared_ptr<Clock> RemoteReleaseClock;        ///< the clock that disarms the flick

    virtual void onTouchBegin(engine::UiEvent& context) { (void)context; }
    virtual void onTouchMove(engine::UiEvent& context) { (void)context; }
    virtual void onTouchEnd(engine::UiEvent& context) { (void)context; }

    /// Moves CureentPos from the view's pivot to its top left.
    virtual void Offset();

protected:
    /// Where the touch is, measured from the view's pivot (its centre as authored), z 0.
    engine::Vec3 LocalTouchPos(const engine::UiEvent& context) const;
    /// The touch's position in Parent's space, where the view is placed.
    engine::Vec2 ParentTouchPos(const engine::UiEvent& context) const;
    /// Whether the touch started on the view or inside it.
    bool IsOnView(const engine::UiEvent& context) const;
    /// Puts the knob's centre at `pos` of the view.
    void PlaceKnob(const engine::Vec3& pos);
    /// Ends the flick clock, if one runs, without its completion.
    void StopReleaseClock();
};

}  // namespace game
