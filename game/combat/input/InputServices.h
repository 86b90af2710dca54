#pragma once

#include <functional>
#include <map>

#include "engine/math/Math.h"
#include "game/frame/Singleton.h"

namespace game {

/// Who steers the hero: the player's sticks, or the hero's own tree.
enum class ControlMode { HandShank = 0, DefaultBehavior = 1 };

/// The meeting point of the battle screen's touch controls and the hero: the sticks write the current
/// move and aim here and ask it to raise the six input events on the bus; the hero reads the state each
/// frame and listens to the events.
///
/// A service for the whole run; it knows nothing of the screen. Stick vectors come in UI units, x to the
/// right and y downward, and become directions on the ground: x stays x, y becomes the negative world z.
/// Main thread only.
class InputServices final : public Singleton<InputServices> {
public:
    /// Ground direction of the move stick: length 1, or zero at rest.
    engine::Vec3 MoveDirection{0};
    /// 0 at rest, 1 once the finger is beyond the dead zone.
    float MoveDistance = 0;
    /// Height written into MoveDirection; the hero never jumps, so it stays 0.
    float JumpForce = 0;
    ControlMode CureentCtrlMode = ControlMode::HandShank;
    /// Set-up actions by control mode; the game registers none.
    std::map<ControlMode, std::function<void()>> InitController;
    /// Ground direction of the skill aim: length 1, or zero.
    engine::Vec3 SkillDirection{0};
    /// Aim distance as a share of the skill's reach, 0..1.
    float SkillDistance = 0;
    /// The skill touch has not been dragged away from where it pressed: the skill aims at the target itself.
    bool LockTarget = false;

    /// Squared stick displacement (UI units²) of the latest move event.
    float sqrAbsMoveDistance() const { return _sqrAbsMoveDistance; }
    /// Keeps the value it replaces, so that a flick can be told by the growth between two moves.
    void SetSqrAbsMoveDistance(float value);
    /// The value sqrAbsMoveDistance had before its latest change.
    float LastDistance() const { return _lastDistance; }

    /// Move input from a stick vector in UI units (y down) and a deflection.
    void SetInput(engine::Vec3 dir, float dis);
    /// Aim input from a stick vector in UI units (y down) and a distance 0..1.
    void SetSkillInput(engine::Vec3 dir, float dis);
    /// Aim input already worked out on the ground (the hero's own tree, a target-locked aim).
    void ForceSkillInput(engine::Vec3 dir, float dis);
    /// Whether the squared displacement grew by more than distance² since the move before: a flick.
    bool SetRemote2Dodge(float distance) const;
    /// The flick is released: the hero rolls along the last move direction.
    void SetIsDodge();

    void TouchBegin();
    void TouchEnd();
    /// A tap of the move area: the hero attacks.
    void ClickInput();
    void TouchSkillBegin(int skillIndex);
    /// `isUse` true casts the aimed skill, false cancels it.
    void TouchSkillEnd(bool isUse);

private:
    friend class Singleton<InputServices>;
    InputServices() = default;

    float _sqrAbsMoveDistance = 0;
    float _lastDistance = 0;
};

}  // namespace game
