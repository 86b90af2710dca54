/*
 * Turns the hero's actions into parameters of its animator controller, using ids hashed once from
 * the parameter names. Walking and launches are bools that hold until changed, while attacks,
 * hits, rolls and casts are triggers that wait for a transition to consume them. Hits, stuns and
 * rolls therefore go through ResetPar first, so that an older request cannot fire after them.
 * Without an animator, the calls here that set parameters do nothing.
 */
#include "game/actors/hero/HeroAnimatorBase.h"

namespace game {
namespace {

// The controller's names, turned into ids once.
struct Ids {
    int IsMove = engine::Animator::StringToHash("IsMove");
    int Attack = engine::Animator::StringToHash("Attack");
    int Roll = engine::Animator::StringToHash("Roll");
    int IsHit = engine::Animator::StringToHash("IsHit");
    int IsUseKill = engine::Animator::StringToHash("IsUseKill");
    int SkillAniIndex = engine::Animator::StringToHash("SkillAniIndex");
    int HitFly = engine::Animator::StringToHash("HitFly");
    int WinIndex = engine::Animator::StringToHash("WinIndex");
    int FastAttack = engine::Animator::StringToHash("FastAttack");
};

const Ids& Id() {
    // Built on the first call and shared by every wrapper afterwards, so the names are not hashed
    // on each animation call.
    static const Ids ids;
    return ids;
}

}  // namespace

void HeroAnimatorBase::PlayIdle() {
    if (Animator) Animator->Play(IdleState);
}

void HeroAnimatorBase::PlayMove() {
    if (Animator) Animator->SetBool(Id().IsMove, true);
}

void HeroAnimatorBase::StopMove() {
    if (Animator) Animator->SetBool(Id().IsMove, false);
}

void HeroAnimatorBase::PlayBeHit() {
    ResetPar();
    if (Animator) Animator->SetTrigger(Id().IsHit);
}

void HeroAnimatorBase::PlayVertigo() {
    ResetPar();
    RoleAiAnimatorBase::PlayVertigo();
}

void HeroAnimatorBase::ResetPar() {
    RoleAiAnimatorBase::ResetPar();
    // StopMove and StopSkill check the animator themselves; the null test below guards only the
    // direct trigger resets.
    StopMove();
    StopSkill();
    if (!Animator) return;
    Animator->ResetTrigger(Id().Attack);
    Animator->ResetTrigger(Id().FastAttack);
}

void HeroAnimatorBase::PlayAttack() {
    if (!Animator) return;
    // A trigger nobody consumed stays set, so the dash is cleared first; otherwise both attacks
    // could play in turn.
    Animator->ResetTrigger(Id().FastAttack);
    Animator->SetTrigger(Id().Attack);
}

bool HeroAnimatorBase::IsInSkill() const {
    // The layer count is checked before layer 0 is queried, so an animator without layers simply
    // reports no cast.
    return Animator && Animator->LayerCount() > 0 && Animator->CurrentStateHasTag(0, IsInSkillTag);
}

void HeroAnimatorBase::StartSkill(int skillAniIndex) {
    if (!Animator) return;
    Animator->SetTrigger(Id().IsUseKill);
    Animator->SetInteger(Id().SkillAniIndex, skillAniIndex);
}

void HeroAnimatorBase::StopSkill() {
    // Withdraws only a cast that has not started; it does not interrupt a clip already playing,
    // and SkillAniIndex keeps its last value.
    if (Animator) Animator->ResetTrigger(Id().IsUseKill);
}

void HeroAnimatorBase::PlayRoll() {
    ResetPar();
    if (Animator) Animator->SetTrigger(Id().Roll);
}

void HeroAnimatorBase::PlayFastAttack() {
    if (!Animator) return;
    Animator->ResetTrigger(Id().Attack);
    Animator->SetTrigger(Id().FastAttack);
}

void HeroAnimatorBase::ChangeHitFly(bool bol) {
    if (Animator) Animator->SetBool(Id().HitFly, bol);
}

void HeroAnimatorBase::PlayWin(int index) {
    if (Animator) Animator->SetInteger(Id().WinIndex, index);
}

}  // namespace game
