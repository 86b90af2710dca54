/*
 * Turns the monster's calls into changes of animator parameters. Lasting states such as walking
 * are bools that stay until they are switched off, while idle, flinch and attacks are triggers.
 * The calls do nothing as long as no animator is set.
 */
#include "game/actors/monster/MonsterAnimatorBase.h"

#include <fmt/format.h>

namespace game {

// The argument gives both the method's name and the text that is hashed, so renaming a method here
// also changes the parameter it looks for. The hash is taken once, on first use.
#define NORVANE_PARAMETER(name)                                      \
    int MonsterAnimatorBase::name() {                                \
        static const int id = engine::Animator::StringToHash(#name); \
        return id;                                                   \
    }
NORVANE_PARAMETER(IsMove)
NORVANE_PARAMETER(IsIdle)
NORVANE_PARAMETER(IsHit)
NORVANE_PARAMETER(IsRam)
NORVANE_PARAMETER(IsInForce)
NORVANE_PARAMETER(IsAction)
NORVANE_PARAMETER(IsRun)
NORVANE_PARAMETER(IsOnGround)
NORVANE_PARAMETER(HitBack)
#undef NORVANE_PARAMETER

void MonsterAnimatorBase::Set(int id, bool value) {
    if (Animator) Animator->SetBool(id, value);
}

void MonsterAnimatorBase::Trigger(int id) {
    if (Animator) Animator->SetTrigger(id);
}

void MonsterAnimatorBase::PlayIdle() {
    Trigger(IsIdle());
}

void MonsterAnimatorBase::PlayMove() {
    Set(IsMove(), true);
}

void MonsterAnimatorBase::StopMove() {
    Set(IsMove(), false);
}

void MonsterAnimatorBase::PlayBeHit() {
    Trigger(IsHit());
    ResetPar();
}

void MonsterAnimatorBase::ChangeHitBack(bool bol) {
    Set(HitBack(), bol);
}

void MonsterAnimatorBase::ResetPar() {
    RoleAiAnimatorBase::ResetPar();
    // IsOnGround and HitBack are left out: a reset in mid-air or during a knock-back does not
    // touch them.
    for (int id : {IsMove(), IsInForce(), IsRam(), IsAction(), IsRun()})
        Set(id, false);
}

void MonsterAnimatorBase::PlayAttack(int index) {
    // Slot 2 fires the trigger "IsAttack_2".
    if (Animator) Animator->SetTrigger(fmt::format("IsAttack_{0}", index));
}

void MonsterAnimatorBase::ChangeAction(bool bol) {
    Set(IsAction(), bol);
}
void MonsterAnimatorBase::ChangeForce(bool bol) {
    Set(IsInForce(), bol);
}
void MonsterAnimatorBase::ChangeRam(bool bol) {
    Set(IsRam(), bol);
}
void MonsterAnimatorBase::ChangeRun(bool bol) {
    Set(IsRun(), bol);
}
void MonsterAnimatorBase::ChangeOnGround(bool bol) {
    Set(IsOnGround(), bol);
}

}  // namespace game
