#include "game/actors/RoleAiAnimatorBase.h"

namespace game {

int RoleAiAnimatorBase::IsDieId() {
    static const int id = engine::Animator::StringToHash("IsDie");
    return id;
}
int RoleAiAnimatorBase::ResurgenceId() {
    static const int id = engine::Animator::StringToHash("Resurgence");
    return id;
}
int RoleAiAnimatorBase::VertigoId() {
    static const int id = engine::Animator::StringToHash("Vertigo");
    return id;
}

void RoleAiAnimatorBase::PlayVertigo() {
    if (Animator) Animator->SetTrigger(VertigoId());
}

void RoleAiAnimatorBase::PlayDie() {
    ResetPar();
    if (Animator) Animator->SetBool(IsDieId(), true);
}

void RoleAiAnimatorBase::TriggerResurgence() {
    if (!Animator) return;
    // "IsDie" leads from any state into the death pose for as long as it holds: left set, it would pull the
    // risen role straight back down and keep it lying there, alive but unable to move or strike.
    Animator->SetBool(IsDieId(), false);
    Animator->SetTrigger(ResurgenceId());
}

void RoleAiAnimatorBase::Prepare(engine::Animator& animator) {
    Animator = animator;
    if (animator.LayerCount() > 0) animator.SetLayerWeight(0, 1);
    if (animator.LayerCount() > 1) animator.SetLayerWeight(1, 0);
    animator.SetSpeed(1);
}

void RoleAiAnimatorBase::ChangeSpeed(float scale) {
    if (Animator) Animator->SetSpeed(scale);
}

void RoleAiAnimatorBase::Pause() {
    if (!Animator) return;
    _pausedSpeed = Animator->Speed();
    Animator->SetSpeed(0);
}

void RoleAiAnimatorBase::Resume() {
    if (Animator) Animator->SetSpeed(_pausedSpeed);
}

bool RoleAiAnimatorBase::IsTag(std::string_view tag) const {
    if (!Animator || Animator->LayerCount() == 0) return false;
    return Animator->CurrentStateHasTag(0, tag);
}

}  // namespace game
