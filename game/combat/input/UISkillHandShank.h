#pragma once

#include "game/combat/input/UIHandShankBase.h"

namespace game {

/// The skill stick: parked off screen until a skill button is pressed, then centred on that button, where
/// the drag aims the skill. Until the finger has moved 10 units from where it pressed, the skill aims at the
/// hero's target by itself; beyond that the knob gives the direction and, as the squared share of the
/// stick's radius, the distance. A release farther out than twice the radius cancels (the aim shows red
/// out there), and so does a release while the battle is paused.
///
/// Owned by the battle window; the skill buttons forward their touches here. The view's pivot is its
/// centre, so touch positions measured from it are moved to the view's top left by Offset().
class UISkillHandShank final : public UIHandShankBase {
public:
    /// The finger must leave the press by more than this (UI units, squared) to take the aim by hand.
    static constexpr float LockTargetSlopSqr = 100;

    UISkillHandShank(engine::Widget& parent, engine::Container& view);

    bool CanelSkill = false;    ///< the last skill touch ended as a cancel
    float _tempDirection = 0;   ///< squared knob displacement of the latest move before clamping; 0 at rest
    bool isBegin = false;       ///< a skill touch runs on the stick
    engine::Vec3 _touchPos{0};  ///< where the skill touch pressed, measured from the view's pivot

    /// `context.Current` is the pressed button: the stick's centre goes onto the button's centre.
    void onTouchBegin(engine::UiEvent& context) override;
    void onTouchMove(engine::UiEvent& context) override;
    void onTouchEnd(engine::UiEvent& context) override;

private:
    /// The stick back to its parking place, the knob to the middle.
    void Park();
};

}  // namespace game
