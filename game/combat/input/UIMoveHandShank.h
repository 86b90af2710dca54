#pragma once

#include "game/combat/input/UIHandShankBase.h"

namespace game {

/// The move stick on the left of the battle screen. A touch on the move area shows it under the finger;
/// dragging beyond the dead zone steers the hero at full speed that way; a touch that never leaves the
/// dead zone is a tap (the hero attacks, during a fight); a fast jump of the finger arms a flick, and
/// lifting the finger while it is armed rolls the hero.
///
/// Owned by the battle window, which forwards the touch events of its move area here. Between touches the
/// view is hidden. Sizes and thresholds come from UIHandShankTest::Current() at each touch.
class UIMoveHandShank final : public UIHandShankBase {
public:
    UIMoveHandShank(engine::Widget& parent, engine::Container& view);

    float _tempDirection = 0;  ///< squared knob displacement of the latest move, before clamping
    int touchId = -1;          ///< the touch that owns the stick

    void onTouchBegin(engine::UiEvent& context) override;
    void onTouchMove(engine::UiEvent& context) override;
    void onTouchEnd(engine::UiEvent& context) override;

    /// Sizes the view from the tuning and puts the knob's rest in its middle.
    void ResetGComponentSize();
    /// Moves CureentPos from the view's centre to its top left, by the tuning's radius.
    void Offset() override;
    /// Disarms the flick (the flick clock's completion).
    void ResetRemoteMove() { IsRemoteMove = false; }

private:
    /// Starts the clock that disarms a flick armed now, ending any earlier one.
    void StartReleaseClock();
    /// Puts the knob and CureentPos back at rest.
    void ReleaseKnob();
};

}  // namespace game
