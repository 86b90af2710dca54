// The hero being hit, falling, coming back, picking drops up and leaving the battle.

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/ControlState.h"
#include "game/actors/RoleMove.h"
#include "game/actors/hero/HeroAi.h"
#include "game/actors/hero/HeroAnimatorBase.h"
#include "game/actors/hero/HeroAnimatorEvent.h"
#include "game/actors/hero/HeroEquipController.h"
#include "game/actors/hero/HeroServices.h"
#include "game/combat/buffs/BuffBase.h"
#include "game/frame/EventServices.h"
#include "game/frame/media/AudioServices.h"
#include "game/frame/media/ParticleService.h"

namespace game {

void HeroAi::InitAniEvent() {
    game::HeroAnimatorEvent* relay = HeroAnimatorEvent.Get();
    if (relay == nullptr) return;
    // The actions hold the hero weakly, so the relay on the model never keeps it alive; an event
    // that arrives after the hero is gone does nothing. Locking also keeps the hero alive until
    // the called method returns.
    std::weak_ptr<HeroAi> weak = Weak();
    const auto withInt = [weak](void (HeroAi::*method)(int)) {
        return [weak, method](int value) {
            if (auto hero = weak.lock()) (hero.get()->*method)(value);
        };
    };
    const auto plain = [weak](void (HeroAi::*method)()) {
        return [weak, method] {
            if (auto hero = weak.lock()) (hero.get()->*method)();
        };
    };
    relay->AttackEventAction = withInt(&HeroAi::AttackEvent);
    relay->LockDirectionEventAction = withInt(&HeroAi::LockDirectionEvent);
    relay->ForwardForceEventAction = withInt(&HeroAi::ForwardForceEvent);
    relay->PlayEffectAction = withInt(&HeroAi::PlayEffect);
    relay->SkillEventAction = withInt(&HeroAi::SkillEvent);
    relay->AttackFlyEndAction = plain(&HeroAi::AttackFLyEnd);
    relay->TurnToTargetAction = plain(&HeroAi::TurnToTarget);
    relay->PlayLoopEffectAction = withInt(&HeroAi::PlayLoopEffect);
    relay->StopLoopEffectAction = withInt(&HeroAi::StopLoopEffect);
    relay->PlayAudioAction = withInt(&HeroAi::PlayAudio);
    relay->PlayerMoveAction = plain(&HeroAi::PlayerMove);
    relay->PlayerRollAction = plain(&HeroAi::PlayerRoll);
}

// Reactions
// --------------------------------------------------------------------------------------------------

void HeroAi::HitBack(float speed, float time, engine::Vec3 dir) {
    // The target is dropped before the hit plays, so the hero does not carry on with the attack it
    // was making.
    _targetValue = FreeTarget;
    if (AiAnimator) AiAnimator->PlayBeHit();
    AddKind(RoleAiBase::Buffs().DeControlState, "DeControlStateBuff", time, *this,
            DeControlStateEnum::HitBack, BuffBase::Act{});
    // The push replaces the current velocity instead of adding to it, so repeated hits do not
    // build up speed.
    if (Rigidbody) Rigidbody->SetVelocity(dir * speed * HitBackFactor);
}

void HeroAi::Vertigo(float time) {
    RoleAiBase::Vertigo(time);
    _targetValue = FreeTarget;
    // PlayBeHit also resets walking and any pending attack or cast, so none of them resumes from
    // before the stun.
    if (AiAnimator) AiAnimator->PlayBeHit();
}

void HeroAi::HitFly(float speed, float time, engine::Vec3 dir) {
    _targetValue = FreeTarget;
    if (RoleMove) RoleMove->ClearPath();
    // The hero turns against the push, towards where it came from: a push along (1,0,0) leaves it
    // facing (-1,0,0). A zero direction has no facing, so the rotation stays.
    if (Transform && glm::dot(dir, dir) > 0)
        Transform->SetRotation(engine::LookRotation(-glm::normalize(dir)));
    // HitFly is a bool and stays set until cleared; the callback given to the control state buff
    // below switches it off and restores the drag.
    if (auto animator = Animator()) animator->ChangeHitFly(true);
    std::weak_ptr<HeroAi> weak = Weak();
    AddKind(RoleAiBase::Buffs().DeControlState, "DeControlStateBuff", time, *this,
            DeControlStateEnum::AttackFly, BuffBase::Act([weak] {
                auto hero = weak.lock();
                if (!hero) return;
                if (auto animator = hero->Animator()) animator->ChangeHitFly(false);
                if (hero->Rigidbody) hero->Rigidbody->SetDrag(RigidDrag);
            }));
    if (Rigidbody) {
        // Drag is removed so that it does not slow the flight. With direction (1,0,0) and speed 4,
        // the velocity becomes 4 along x plus HitFlyUp upwards.
        Rigidbody->SetDrag(0);
        Rigidbody->SetVelocity(dir * speed + engine::Up * HitFlyUp);
    }
    // The ground check is a second way to end the flight. It restores only the drag; the HitFly
    // flag is left to the callback above.
    if (RoleAiBase::Buffs().CheckOnGround)
        AddBuff(RoleAiBase::Buffs().CheckOnGround(*this, time,
                                                  [weak] {
                                                      if (auto hero = weak.lock()) hero->AttackFLyEnd();
                                                  }),
                "CheckOnGroundBuff");
}

void HeroAi::AttackFLyEnd() {
    // Reached from both the animation event and the ground check. Setting the same constant again
    // changes nothing, so it does not matter which comes first or whether both arrive.
    if (Rigidbody) Rigidbody->SetDrag(RigidDrag);
}

void HeroAi::Twining(float time) {
    std::weak_ptr<HeroAi> weak = Weak();
    // The first callback enters the state and the last one undoes it. In both, the state changes
    // before GetMoveSpeed is read, so RoleMove receives the speed that applies under the new
    // state.
    AddKind(RoleAiBase::Buffs().Time, "TimeBuff", time, BuffBase::Act([weak] {
                auto hero = weak.lock();
                if (!hero || !hero->ControlState) return;
                hero->ControlState->AddDeState(DeControlStateEnum::Twining);
                if (hero->RoleMove) hero->RoleMove->SetMoveSpeed(hero->GetMoveSpeed());
            }),
            BuffBase::Act{}, BuffBase::Act([weak] {
                auto hero = weak.lock();
                if (!hero || !hero->ControlState) return;
                hero->ControlState->RemovedDeState(DeControlStateEnum::Twining);
                if (hero->RoleMove) hero->RoleMove->SetMoveSpeed(hero->GetMoveSpeed());
            }));
}

// Health and what shows over the bar -----------------------------------------------------------------------

bool HeroAi::IsMyHero() const {
    // Heroes are compared by Identify, not by pointer, and without a registered hero the answer is
    // false.
    std::shared_ptr<HeroAi> mine = HeroServices::Instance().GetMyHero();
    return mine && mine->Identify == Identify;
}

void HeroAi::RecoverHp(float value, int type) {
    if (!IsActive()) return;
    RoleAiBase::RecoverHp(value, type);
    // The test runs after the base has applied the healing, and the maximum is checked first to
    // avoid dividing by zero. The warning is cleared only strictly above LowHpRatio.
    if (IsMyHero() && HP.MaxVal > 0 && HP.CurrentVal / HP.MaxVal > LowHpRatio)
        EventServices::Broadcast<int>(CustomEventType::ShowLowHpWarn, 0);
}

void HeroAi::SubHp(float hurt) {
    if (!IsActive()) return;
    RoleAiBase::SubHp(hurt);
    // Exactly on the threshold counts as low: if the ratio were 0.3, dropping to 30 of 100 sends
    // 1, and healing must pass 30 before RecoverHp sends 0.
    if (IsMyHero() && HP.MaxVal > 0 && HP.CurrentVal / HP.MaxVal <= LowHpRatio)
        EventServices::Broadcast<int>(CustomEventType::ShowLowHpWarn, 1);
}

void HeroAi::ShowBloodNum(float hurt, int type) {
    if (_hasBar && Flow.ShowHpNum) Flow.ShowHpNum(*this, hurt, type);
}

void HeroAi::ShowHeadTip(int type) {
    if (_hasBar && Flow.ShowHeadTip) Flow.ShowHeadTip(*this, type);
}

void HeroAi::PlayBeAttackSound() {
    PlayAudio(HurtSound);
}

// Death, revival and recycling ---------------------------------------------------------------------------

void HeroAi::Die() {
    CutRollShort();
    RoleAiBase::Die();
    PlayAudio(DeathSound);
    if (RoleMove) RoleMove->StopMove();
    // The player's own hero is handed to HeroServices and keeps its model, which Resurgence relies
    // on; other heroes are recycled here at once.
    if (IsMyHero()) {
        EventServices::Broadcast<bool>(CustomEventType::HandShankSiwtch, false);
        HeroServices::Instance().MyHeroDie(Self());
    } else {
        Recycle();
    }
    // After Recycle this handle is already empty, so the footstep effect goes back only once; for
    // the player's hero this is where it is returned.
    if (MoveParticleObj) ParticleService::Instance().RecycleLoop(MoveParticleObj);
    MoveParticleObj.Reset();
    _moveParticle.Reset();
}

void HeroAi::Resurgence() {
    // Sends true on the same event that Die sent false on, before the data and particles are set
    // up again and movement restarts.
    if (IsMyHero()) EventServices::Broadcast<bool>(CustomEventType::HandShankSiwtch, true);
    InitData();
    InitParticleData();
    ActiveState = 1;
    if (RoleMove) RoleMove->StartMove();
    if (AiAnimator) AiAnimator->TriggerResurgence();
}

void HeroAi::PickUpItem() {
    if (Flow.PickUpItems) Flow.PickUpItems(*this, _sqrSize);
}

void HeroAi::Recycle() {
    CutRollShort();
    StopLoopEffect(-1);
    if (MoveParticleObj) ParticleService::Instance().RecycleLoop(MoveParticleObj);
    MoveParticleObj.Reset();
    _moveParticle.Reset();
    // The relay is destroyed before the model is taken apart, so clip events no longer reach the
    // hero during the rest of the teardown.
    if (game::HeroAnimatorEvent* relay = HeroAnimatorEvent.Get()) engine::GameObject::Destroy(*relay);
    HeroAnimatorEvent.Reset();
    if (RoleMove) RoleMove->Recycle();
    // The dressed model is the hero's own, never pooled: its merged mesh and texture go with it. The role
    // base is left no model to park, but still hands the tree on it back to the pool first.
    engine::Handle<engine::GameObject> model = GO;
    // GO and Transform are emptied while the local handle keeps the model reachable; it must
    // outlast the base's Recycle, which still works with the tree on it.
    GO.Reset();
    Transform.Reset();
    RoleAiBase::Recycle();
    if (engine::GameObject* object = model.Get()) engine::GameObject::Destroy(*object);
    _model.reset();
    // The bar is hidden by Identify and the flag then cleared, so a second Recycle does not hide
    // it again.
    if (_hasBar && Flow.HideHeroBar) Flow.HideHeroBar(Identify);
    _hasBar = false;
    // Does nothing for a hero that never took input, since RemoveInputControl checks its own flag
    // first.
    RemoveInputControl();
    StopListening();
}

}  // namespace game
