#pragma once

#include <functional>
#include <string>

#include "game/actors/RoleAnimatorEvent.h"

namespace game {

/// The clip-event relay of a monster model: the role events and the monster's own (jumps, pushes,
/// flight, shots, sounds, warnings, the hand bullet), each forwarded to the action the monster bound.
///
/// Lives on the model's animator object; the monster destroys it when it is recycled, so a pooled model
/// never carries the last monster's actions to the next.
class MonsterAnimatorEvent final : public RoleAnimatorEvent {
public:
    MonsterAnimatorEvent();

    std::function<void()> MonsterEventAction;
    std::function<void()> OnAttackEndAction;
    std::function<void(float)> InitJumpToTargetDataAction;
    std::function<void(float)> JumpToTargetAction;
    std::function<void()> JumpTpTargetBySkillSpeedAction;
    std::function<void()> JumpToTargetEndAction;
    std::function<void(int)> ChangeAttackMoveAction;
    std::function<void(int)> ChangeFlyStateAction;
    std::function<void(const std::string&)> AddVelocityAction;
    std::function<void()> ShootEventAction;
    std::function<void(int)> PlayAudioAction;
    std::function<void()> ShowWarningIndicatorAction;
    std::function<void()> HideWarningIndicatorAction;
    std::function<void(int)> ChangeLookTargetAction;
    std::function<void(int)> ChangHandBulletAction;

    void MonsterEvent();
    void OnAttackEnd();
    void InitJumpToTargetData(float time);
    void JumpToTarget(float time);
    void JumpTpTargetBySkillSpeed();
    void JumpToTargetEnd();
    void ChangeAttackMove(int state);
    void ChangeFlyState(int state);
    /// "backwards:tenths", as clips write it.
    void AddVelocity(const std::string& text);
    void ShootEvent();
    void PlayAudio(int id);
    void ShowWarningIndicator();
    void HideWarningIndicator();
    void ChangeLookTarget(int value);
    void ChangHandBullet(int state);
};

}  // namespace game
