// The hero under the player's hand: the input events, the two control modes and stick walking.

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/actors/ControlState.h"
#include "game/actors/RoleMove.h"
#include "game/actors/hero/HeroAi.h"
#include "game/actors/hero/HeroAnimatorBase.h"
#include "game/actors/hero/HeroServices.h"
#include "game/battle/BattleServices.h"
#include "game/combat/buffs/BuffFactory.h"
#include "game/combat/input/InputServices.h"
#include "game/frame/EventServices.h"

namespace game {

namespace {

/// Adds or removes one listener of the hero's, so that both directions name the same six.
template <typename... Args>
void Listen(bool on, CustomEventType type, EventCallBack<Args...> listener) {
    if (on)
        EventServices::AddListener<Args...>(type, std::move(listener));
    else
        EventServices::RemoveListener<Args...>(type, std::move(listener));
}

}  // namespace

// Removal builds fresh callbacks instead of keeping the added ones, so each pair has to be made
// from the same object and method on both calls for the listener to be found again.
void HeroAi::ListenInput(bool on) {
    auto self = Self();
    Listen(on, CustomEventType::InputRoll, EventCallBack<engine::Vec3>(self, &HeroAi::InputRollEvent));
    Listen(on, CustomEventType::InputAttack, EventCallBack<>(self, &HeroAi::InputAttackEvent));
    Listen(on, CustomEventType::InputTouchBegin, EventCallBack<>(self, &HeroAi::InputStopAuto));
    Listen(on, CustomEventType::InputTouchEnd, EventCallBack<>(self, &HeroAi::InputStartAuto));
    Listen(on, CustomEventType::InputTouchSKillBegin,
           EventCallBack<int>(self, &HeroAi::InputSkillBeginEvent));
    Listen(on, CustomEventType::InputTouchSKillEnd, EventCallBack<bool>(self, &HeroAi::InputSkillEndEvent));
}

void HeroAi::AddInputControl() {
    // The mode is read from HeroServices even when the hero already listens, so a second call
    // refreshes the mode without registering the six listeners twice.
    CurControlState = HeroServices::Instance().GetHeroControlState();
    if (_inputListening) return;
    _inputListening = true;
    ListenInput(true);
}

void HeroAi::RemoveInputControl() {
    if (!_inputListening) return;
    _inputListening = false;
    ListenInput(false);
}

void HeroAi::DropControlStateBuff() {
    // -1 means no buff is held. The id returns to -1 even without a BuffFactory, so a later call
    // does not try to remove the same buff again.
    if (_changeControlStateBuffId == -1) return;
    if (BuffFactory) BuffFactory->RemoveBuff(_changeControlStateBuffId, false);
    _changeControlStateBuffId = -1;
}

void HeroAi::ChangeControlState(HeroControlState heroControlState) {
    // While the pass flag is set, any requested mode becomes Auto: asking for Input leaves Auto in
    // place. This path returns before the control state buff is dropped.
    if (_isInPass) {
        CurControlState = HeroControlState::Auto;
        return;
    }
    CurControlState = heroControlState;
    DropControlStateBuff();
}

void HeroAi::SetIsInPass(bool value) {
    // The flag is stored first because ChangeControlState reads it. Clearing it takes the mode
    // back from HeroServices, not from whatever was active before the pass.
    _isInPass = value;
    if (value)
        ChangeControlState(HeroControlState::Auto);
    else
        CurControlState = HeroServices::Instance().GetHeroControlState();
}

void HeroAi::InputStopAuto() {
    if (_isInPass) return;
    // The path and the pending animator parameters are cleared before the mode switches, so
    // nothing left over from automatic play runs on under the stick.
    if (RoleMove) RoleMove->ClearPath();
    if (AiAnimator) AiAnimator->ResetPar();
    ChangeControlState(HeroControlState::Input);
}

void HeroAi::InputStartAuto() {
    if (_isInPass) return;
    // A hero that is attacking, rolling, hit or out of control keeps its target; otherwise the
    // target is freed. When the saved setting is not Auto, the mode stays as the touch left it.
    if (!CanNotInput()) _targetValue = FreeTarget;
    DropControlStateBuff();
    if (HeroServices::Instance().GetHeroControlState() == HeroControlState::Auto) {
        ChangeControlState(HeroControlState::Auto);
        // The stick's walk ends with the touch: the tree walks with its own steps, and a hero given back
        // to it mid-run would otherwise run on the spot.
        if (AiAnimator) AiAnimator->StopMove();
    }
}

void HeroAi::InputSkillBeginEvent(int skillIndex) {
    // The negative test comes before the cast, since -1 as size_t would be a huge number. With
    // three equipped skills, 0 to 2 pass and 3 is ignored.
    if (skillIndex < 0 || static_cast<size_t>(skillIndex) >= EquipedSkills.size()) return;
    if (Flow.ShowSkillIndicator) Flow.ShowSkillIndicator(EquipedSkills[static_cast<size_t>(skillIndex)]);
}

void HeroAi::InputSkillEndEvent(bool isUseSkill) {
    // The indicator is hidden whether or not the skill is used, so a cancelled cast clears it too.
    if (isUseSkill) UseSkill();
    if (Flow.HideSkillIndicator) Flow.HideSkillIndicator();
}

bool HeroAi::LosingControl() const {
    return ControlState && ControlState->IsLoseControl();
}

bool HeroAi::CanNotInput() const {
    // A missing animator or ControlState does not block input by itself, but being outside a fight
    // does, whatever the hero's own state.
    auto animator = Animator();
    return IsAttacking() || (ControlState && ControlState->InInRoll()) || LosingControl() ||
           (animator && animator->IsInHit()) || !BattleServices::Instance().IsInFight;
}

void HeroAi::InputMove() {
    if (CanNotInput() || _isInPass) return;
    const InputServices& input = InputServices::Instance();
    const float d = input.MoveDistance;
    auto animator = Animator();
    const bool moving = animator && animator->IsInMove();
    if (d > 0) {
        // The walk is started only on the change from standing to moving, not again on each update
        // while the stick is held.
        if (!moving && animator) animator->PlayMove();
        // The step scales with stick distance and frame time: speed 5, distance 0.5 and a frame of
        // 0.02 s move the hero 0.05 along the stick's direction.
        if (RoleMove)
            RoleMove->MovePos(input.MoveDirection * (GetMoveSpeed() * d * engine::Time::DeltaTime()));
        if (!IsLockDirection && Transform) {
            const engine::Vec3 f = Forward();
            // The turn speed serves as a fraction of the way towards the stick: 0 keeps the
            // facing, 1 snaps to it, and the clamp prevents overshoot.
            const float blend = std::clamp(GetTurnSpeed(), 0.0f, 1.0f);
            engine::Vec3 facing = f + (input.MoveDirection - f) * blend;
            facing.y = 0;
            // Opposite vectors can cancel out: facing (0,0,1), stick (0,0,-1) and blend 0.5 give
            // zero, which cannot be normalized, so the old rotation stays for that update.
            if (glm::dot(facing, facing) > 0)
                Transform->SetRotation(engine::LookRotation(glm::normalize(facing)));
        }
    } else if (moving && animator) {
        animator->StopMove();
    }
}

void HeroAi::InputUpdate() {
    if (CurControlState == HeroControlState::Input) InputMove();
}

}  // namespace game
