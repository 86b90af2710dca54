#pragma once

#include <functional>

#include "game/actors/RoleAnimatorEvent.h"

namespace game {

/// The relay on the hero's model: the shared role events plus the hero's own (casts, sounds, footsteps,
/// rolls, the end of a launch, turning to the target). Each forwards to the action the hero bound; an
/// unbound event does nothing.
///
/// Lives on the hero's animated object; the hero destroys it when it is recycled. Actions hold the hero
/// weakly.
class HeroAnimatorEvent final : public RoleAnimatorEvent {
public:
    HeroAnimatorEvent();

    std::function<void()> HeroEventAction;
    std::function<void(int)> SkillEventAction;
    std::function<void()> AttackFlyEndAction;
    std::function<void()> TurnToTargetAction;
    std::function<void(int)> PlayAudioAction;
    std::function<void()> PlayerMoveAction;
    std::function<void()> PlayerRollAction;

    void HeroEvent();
    void SkillEvent(int index);
    void PlayAudio(int id);
    void PlayerMove();
    void PlayerRoll();
    void AttackFLyEnd();
    void TurnToTarget();
};

}  // namespace game
