// The monster's attack choice, its attack and movement events, its reactions to hits, its death and its
// recycling.

#include <exception>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/ControlState.h"
#include "game/actors/RoleMove.h"
#include "game/actors/monster/MonsterAi.h"
#include "game/actors/monster/MonsterAnimatorBase.h"
#include "game/actors/monster/MonsterAnimatorEvent.h"
#include "game/actors/monster/MonsterHooks.h"
#include "game/actors/monster/MonsterMonoBase.h"
#include "game/actors/monster/MonsterServices.h"
#include "game/battle/BattleServices.h"
#include "game/combat/ColliderFindServices.h"
#include "game/combat/buffs/BuffFactory.h"
#include "game/config/AttackTables.h"
#include "game/config/ConfigService.h"
#include "game/config/RoleTables.h"
#include "game/frame/LogHelper.h"
#include "game/frame/assets/ObjectPoolHelper.h"
#include "game/frame/media/AudioServices.h"
#include "game/frame/media/ParticleService.h"

namespace game {

namespace {
// Each hook is a callback that may be unset, which is why every use below tests it before the
// call.
MonsterHooks& Hooks() {
    return MonsterHooks::Instance();
}
}  // namespace

// Attack choice -------------------------------------------------------------------------------------------

void MonsterAi::CheckAttack() {
    // Hit events read _curAttack while the clip plays, so a swap here would give a running swing
    // another attack's row.
    if (AiAnimator && AiAnimator->IsInAttack()) return;
    // PlayAttack sets this wait, so a new choice has to sit out the pause after the last attack.
    if (_checkAttackWait > 0) return;
    if (_curAttack && !_curAttack->IsUsed) return;  // a chosen attack stays chosen until it has run
    // A null result leaves _curAttack as it was, so it may still point to an attack that has
    // already run.
    if (std::shared_ptr<AttackBase> attack = AttackBase::GetRandomAttack(AllAttacks)) {
        attack->IsUsed = false;
        _curAttack = std::move(attack);
    }
}

void MonsterAi::CheckMovingAttack() {
    if (AiAnimator && AiAnimator->IsInAttack()) return;
    // A moving attack is replaced only once it has been used and is no longer in use; either flag
    // alone would let a waiting or a running one be swapped out.
    if (MovingAttack && (!MovingAttack->IsUsed || MovingAttack->IsInUse)) return;
    if (std::shared_ptr<AttackBase> attack = AttackBase::GetRandomAttack(MovingAttacks)) {
        attack->IsUsed = false;
        MovingAttack = std::move(attack);
    }
}

void MonsterAi::PlayAttack() {
    ClearAttackOnce();
    if (_curAttack) _curAttack->StartAttack();
    // Both waits start even when there was no attack to start.
    SetAttackWait();
    _checkAttackWait = CheckAttackWait;
}

void MonsterAi::SetAttackWait() {
    // Without a config row the old wait stays as it is.
    if (MonsterMonoBase != nullptr && Config() != nullptr)
        MonsterMonoBase->AttackWaitTime = Config()->AttackTemp;
}

void MonsterAi::ResetAttack() {
    if (MonsterMonoBase != nullptr) MonsterMonoBase->AttackWaitTime = 0;
}

// Hits on heroes -----------------------------------------------------------------------------------------

void MonsterAi::HitHeroes(bool once) {
    if (!_curAttack || !Transform) return;
    const auto* area =
        ConfigService::sharedInstance().TryGet<ColliderFindConfig>(_curAttack->AttackConfig.ColliderFind);
    const ColliderFindServices::Colliders found = ColliderFindServices::Instance().FindCollidersByConfig(
        area, *Transform, ColliderFindServices::RoleLayers(), 1, TargetTag);
    // The attack row is held by value: a hit may end the attack and a later choice replace it.
    const std::shared_ptr<AttackBase> attack = _curAttack;
    for (const engine::Handle<engine::Collider>& collider : found) {
        // The list was taken before any hit, so a collider may be gone by the time the loop
        // reaches it.
        if (!collider || !collider->Owner().CompareTag(TargetTag)) continue;
        // The collider may sit on a child object of the hero, so the link is looked for up through
        // the parents.
        auto* link = collider->Owner().GetComponentInParent<AiMonoBase>();
        std::shared_ptr<RoleAiBase> hero = link != nullptr ? link->GetParent() : nullptr;
        if (!hero) continue;
        // With once set, a hero already in the list is passed over, so several events of one swing
        // strike him a single time. Without it, a hero found through two colliders is struck
        // twice.
        if (once) {
            if (std::find(_attackOnceIdentify.begin(), _attackOnceIdentify.end(), hero->Identify) !=
                _attackOnceIdentify.end())
                continue;
            // Noted before the hit and whatever its outcome: a hit that does not land uses up the
            // hero's turn too.
            _attackOnceIdentify.push_back(hero->Identify);
        }
        const bool landed = hero->BeAttack(shared_from_this(), attack->AttackConfig, Position(), 1);
        EndHurtBuff(hero, landed);
    }
}

void MonsterAi::AttackEvent(int /*index*/) {
    // A clip event can come with no attack chosen. CheckAttack may still decline to choose, hence
    // the second test.
    if (!_curAttack) CheckAttack();
    if (!_curAttack) return;
    // A failure in one hit is logged and ends here, so it does not pass up into the caller of the
    // animation event. The logged id is 0 for a monster without a config.
    try {
        HitHeroes(false);
    } catch (const std::exception& error) {
        LogHelper::LogError(error.what());
        LogHelper::LogError("AttackEvent " + std::to_string(Config() != nullptr ? Config()->Id : 0));
    }
}

void MonsterAi::AttackOnceEvent(int /*index*/) {
    // Unlike AttackEvent this makes no choice of its own: with no attack chosen, HitHeroes returns
    // at once.
    HitHeroes(true);
}

void MonsterAi::EndHurtBuff(const std::shared_ptr<RoleAiBase>& ai, bool isHit) {
    if (!_curAttack || !ai || !isHit) return;
    const std::vector<int>& ends = _curAttack->AttackConfig.EndHurtConfigId;
    // Only the first entry counts, and -1 stands for none: {} and {-1} do nothing, while {12, 15}
    // looks up 12 alone.
    if (ends.empty() || ends.front() == -1) return;
    const auto* hurt = ConfigService::sharedInstance().TryGet<HurtConfig>(ends.front());
    if (hurt == nullptr) return;
    const ElementValue hurts = Attack.GetUseAttack(hurt->ElementType);
    // Type 1 hurts at intervals and takes the effect along; every other type is a single hit.
    if (hurt->HurtType == 1) {
        // The looping effect goes with the burn, which returns it; an instant hit has no use for one, so
        // none is made (it would stay at the world origin for the rest of the battle).
        ParticleService::Effect effect;
        if (!hurt->Effect.empty())
            effect = ParticleService::Instance().ShowLoopParticle(hurt->Effect, hurt->ABName, engine::Vec3(0),
                                                                  engine::Vec3(0), 1, true);
        ai->HitIntervalHurt(*hurt, effect, hurts, hurt->ElementType, hurt->Atk);
    } else {
        ai->HitHurt(*hurt, hurts, hurt->ElementType, hurt->Atk);
    }
}

void MonsterAi::ShootEvent() {
    // The cast gives null both for no attack and for one that does not shoot, so the event then
    // does nothing.
    if (auto* shoot = dynamic_cast<ShootAttack*>(_curAttack.get())) shoot->Shoot();
}

void MonsterAi::OnAttackEnd() {
    if (auto animator = Animator()) animator->ChangeAction(false);
    // Held: an attack's end may lead to a new choice.
    if (std::shared_ptr<AttackBase> attack = _curAttack) attack->OnAttackEnd();
    // The one end event closes the moving attack as well as the chosen one.
    if (std::shared_ptr<AttackBase> moving = MovingAttack) moving->OnAttackEnd();
}

void MonsterAi::AbortAttack() {
    if (MonsterMonoBase != nullptr) MonsterMonoBase->AttackWaitTime = 0;
    // A jump that is cut short may not reach its landing event, so the drag that the jump set to 0
    // is put back here.
    JumpToTargetEnd();
    if (std::shared_ptr<AttackBase> attack = _curAttack) attack->BeAbort();
    if (std::shared_ptr<AttackBase> moving = MovingAttack) moving->BeAbort();
    // Both attacks get OnAttackEnd right after BeAbort, so an attack's end code must cope with
    // having just been aborted.
    OnAttackEnd();
    HideWarningIndicator();
}

void MonsterAi::ShowWarningIndicator() {
    // A dead monster shows no warning, even if its clip still fires the event.
    if (!_curAttack || _curAttack->AttackConfig.WarningIndicator != 1 || HP.CurrentVal <= 0) return;
    if (Hooks().ShowWarningIndicator) Hooks().ShowWarningIndicator(*_curAttack, false);
}

void MonsterAi::HideWarningIndicator() {
    // The indicator is found by the attack's Identify, so this has to run while _curAttack is
    // still the attack that showed it.
    if (_curAttack && Hooks().HideWarningIndicator) Hooks().HideWarningIndicator(_curAttack->Identify);
}

// Movement events ----------------------------------------------------------------------------------------

void MonsterAi::SetDrag(float drag) {
    if (Rigidbody) Rigidbody->SetDrag(drag);
}

void MonsterAi::LockDirectionEvent(int lock) {
    RoleAiBase::LockDirectionEvent(lock);
}

void MonsterAi::JumpTpTargetBySkillSpeed() {
    if (!IsTargetActive() || !_curAttack || !Rigidbody) return;
    // The path is dropped so that walking does not go on alongside the velocity set below.
    if (RoleMove) RoleMove->ClearPath();
    if (auto animator = Animator()) animator->ChangeOnGround(false);
    const game::AttackConfig& row = _curAttack->AttackConfig;
    // The jump goes no farther than AttackDis. With the target 8 away, AttackDis 6 and Speed 12,
    // distance is 6 and time 0.5, so the lift is half of JumpLiftPerSecond. A Speed of 0 gives
    // time 0 and no velocity at all.
    const float distance = std::min(GetDis(*Target()), row.AttackDis);
    const float time = row.Speed > 0 ? distance / row.Speed : 0;
    // Drag would slow the body in the air and make it land short; the ground callback below puts
    // it back.
    SetDrag(0);
    Rigidbody->SetVelocity(engine::Up * (time * JumpLiftPerSecond) + Forward() * row.Speed);
    // Held weakly: the callback may run after the monster is gone, and must not keep it alive.
    std::weak_ptr<MonsterAi> weak = Self();
    if (Hooks().CheckOnGround)
        AddMadeBuff(Hooks().CheckOnGround(*this, time,
                                          [weak] {
                                              auto self = weak.lock();
                                              if (!self) return;
                                              if (auto animator = self->Animator())
                                                  animator->ChangeOnGround(true);
                                              self->SetDrag(GroundDrag);
                                          }),
                    "CheckOnGroundBuff");
}

void MonsterAi::InitJumpToTargetData(float time) {
    // The time divides the distance below, so zero or less is refused.
    if (!IsTargetActive() || time <= 0) return;
    const float distance = GetDis(*Target());
    // The speed is fitted to the time, with no cap on distance: a target 6 away and a time of 0.5
    // give a forward speed of 12.
    _jumpVelocity = engine::Up * (time * JumpLiftPerSecond) + Forward() * (distance / time);
    _isSetJumpData = true;
}

void MonsterAi::JumpToTarget(float /*time*/) {
    // Each jump needs fresh data from InitJumpToTargetData, and the flag is cleared below, so a
    // repeated event does not launch the monster again. The velocity was fixed back then, so a
    // target that has moved since is not followed.
    if (!_isSetJumpData || !Rigidbody) return;
    if (RoleMove) RoleMove->ClearPath();
    _isSetJumpData = false;
    SetDrag(0);
    Rigidbody->SetVelocity(_jumpVelocity);
}

void MonsterAi::JumpToTargetEnd() {
    SetDrag(GroundDrag);
}

void MonsterAi::AddVelocity(int dir, float speed) {
    // The whole velocity is replaced, any fall or lift included. A dir of 1 pushes backwards, any
    // other value forwards.
    if (Rigidbody) Rigidbody->SetVelocity((dir == 1 ? -Forward() : Forward()) * speed);
}

void MonsterAi::ChangeFlyState(int state) {
    IsFly = state == 1;
}

void MonsterAi::ChangeAttackMove(int state) {
    if (_curAttack) _curAttack->ChangeAttackMove(state);
}

void MonsterAi::ChangeLookTarget(int type) {
    if (_curAttack) _curAttack->ChangeLookTarget(type);
}

void MonsterAi::ChangHandBullet(int state) {
    if (auto* shoot = dynamic_cast<ShootAttack*>(_curAttack.get())) shoot->ChangHandBullet(state);
}

// Effects and sounds -------------------------------------------------------------------------------------

void MonsterAi::PlayEffect(int index) {
    if (!MonsterModelConfig || index < 0 || index >= static_cast<int>(MonsterModelConfig->Effect.size()))
        return;
    ParticleService::Instance().ShowParticle(
        MonsterModelConfig->Effect[static_cast<size_t>(index)], MonsterModelConfig->ModelAB, Position(),
        Transform ? Transform->EulerAngles() : engine::Vec3(0), GetAiScale(), true);
}

void MonsterAi::PlayLoopEffect(int index) {
    // Recycle gives LoopEffects one slot for each entry of the model's Effect list, so the same
    // index serves both.
    if (!MonsterModelConfig || !Transform || index < 0 || index >= static_cast<int>(LoopEffects.size()))
        return;
    auto& slot = LoopEffects[static_cast<size_t>(index)];
    // An effect already in the slot goes back to the pool first; overwriting its handle would
    // leave it playing with nobody to stop it.
    if (slot) ObjectPoolHelper::Instance().Push(slot);
    slot = ParticleService::Instance().ShowLoopParticle(
        MonsterModelConfig->Effect[static_cast<size_t>(index)], MonsterModelConfig->ModelAB, Position(),
        engine::Vec3(0), GetAiScale(), true);
    if (!slot) return;
    engine::Transform& effect = slot->GetTransform();
    effect.SetParent(&*Transform, false);
    effect.SetLocalPosition(engine::Vec3(0));
    effect.SetLocalRotation(engine::Quat(1, 0, 0, 0));
    // This replaces the GetAiScale passed above: as a child, the effect takes its size from the
    // monster's transform.
    effect.SetLocalScale(engine::Vec3(1));
}

void MonsterAi::StopLoopEffect(int index) {
    for (size_t i = 0; i < LoopEffects.size(); ++i) {
        // An index of -1 stops every slot; any other value stops just its own.
        if (index != -1 && static_cast<int>(i) != index) continue;
        if (LoopEffects[i]) ParticleService::Instance().DelayRecycleEffect(LoopEffects[i], LoopEffectLinger);
        // The slot is emptied at once although the effect lingers, so a new loop can start in it
        // and ReturnLoopEffects does not push the old one as well.
        LoopEffects[i] = {};
    }
}

void MonsterAi::PlayBornEffect(engine::Vec3 pos) {
    if (!MonsterModelConfig || MonsterModelConfig->BornEffect.empty()) return;
    ParticleService::Instance().ShowParticle(MonsterModelConfig->BornEffect, BornEffectBundle, pos,
                                             Transform ? Transform->EulerAngles() : engine::Vec3(0),
                                             GetAiScale(), true);
}

void MonsterAi::PlayAudio(int id) {
    AudioServices::Instance().PlaySound(id, Position(), [] { LogHelper::Log("怪物动画事件播放音频完成"); });
}

// Hit reactions ------------------------------------------------------------------------------------------

bool MonsterAi::BeAttack(const std::shared_ptr<RoleAiBase>& roleAiBase,
                         const game::AttackConfig& attackConfig, engine::Vec3 hurtPos, float hurtScale) {
    const bool landed = RoleAiBase::BeAttack(roleAiBase, attackConfig, hurtPos, hurtScale);
    // The monster turns on its attacker even when the hit did not land.
    SetTarget(roleAiBase, false);
    return landed;
}

bool MonsterAi::BeAttack(const std::shared_ptr<RoleAiBase>& roleAiBase, const ControlData& controlData,
                         const IntList& hurtTypes, const FloatList& hurtValues, const std::string& hitEffect,
                         const std::string& effectAb, float hurtScale) {
    const bool landed =
        RoleAiBase::BeAttack(roleAiBase, controlData, hurtTypes, hurtValues, hitEffect, effectAb, hurtScale);
    SetTarget(roleAiBase, false);
    return landed;
}

void MonsterAi::BeHit() {
    // The attack is cut before the base reaction, so that the animator changes of its end do not
    // come on top of the flinch.
    AbortAttack();
    RoleAiBase::BeHit();
}

void MonsterAi::Frozen(float time) {
    AbortAttack();
    RoleAiBase::Frozen(time);
}

void MonsterAi::HitBack(float speed, float time, engine::Vec3 dir) {
    // This also restores the ground drag, so the push below slows down by itself, unlike the
    // flight in HitFly.
    AbortAttack();
    if (auto animator = Animator()) animator->ChangeHitBack(true);
    if (Rigidbody) Rigidbody->SetVelocity(dir * speed);
    AddKind(Buffs().DeControlState, "DeControlStateBuff", time, *this, DeControlStateEnum::HitBack,
            RoleAiBase::BuffKinds::Act{});
    std::weak_ptr<MonsterAi> weak = Self();
    // This timer gets half the time of the control state: for a push of 0.6 seconds it is given
    // 0.3, so the knock-back pose does not last as long as the loss of control.
    AddKind(Buffs().Time, "TimeBuff", time * 0.5f, RoleAiBase::BuffKinds::Act{}, RoleAiBase::BuffKinds::Act{},
            RoleAiBase::BuffKinds::Act([weak] {
                if (auto self = weak.lock())
                    if (auto animator = self->Animator()) animator->ChangeHitBack(false);
            }));
}

void MonsterAi::HitFly(float speed, float time, engine::Vec3 dir) {
    if (RoleMove) RoleMove->ClearPath();
    // A zero direction cannot be normalised, so the facing then stays. Otherwise the monster looks
    // against its flight: thrown along (1, 0, 0), it faces (-1, 0, 0).
    if (Transform && glm::dot(dir, dir) > 0)
        Transform->SetRotation(engine::LookRotation(-glm::normalize(dir)));
    if (auto animator = Animator()) animator->ChangeHitBack(true);
    std::weak_ptr<MonsterAi> weak = Self();
    AddKind(Buffs().DeControlState, "DeControlStateBuff", time, *this, DeControlStateEnum::AttackFly,
            RoleAiBase::BuffKinds::Act([weak] {
                auto self = weak.lock();
                if (!self) return;
                if (auto animator = self->Animator()) animator->ChangeHitBack(false);
                // The ground check below restores the drag too. Both write the same value, so it
                // does not matter which comes first.
                self->SetDrag(GroundDrag);
            }));
    SetDrag(0);
    if (Rigidbody) Rigidbody->SetVelocity(dir * speed + engine::Up * HitFlyLift);
    if (Hooks().CheckOnGround)
        AddMadeBuff(Hooks().CheckOnGround(*this, time,
                                          [weak] {
                                              if (auto self = weak.lock()) self->SetDrag(GroundDrag);
                                          }),
                    "CheckOnGroundBuff");
}

void MonsterAi::ShowBloodNum(float hurt, int type) {
    // The number is placed at the bar's centre, so none is shown once the bar is gone.
    if (_monsterBarCom && Hooks().ShowHpNum) Hooks().ShowHpNum(hurt, type, _monsterBarCom->Centre());
}

void MonsterAi::ShowHeadTip(int type) {
    if (_monsterBarCom && Hooks().ShowHeadTip) Hooks().ShowHeadTip(type, _monsterBarCom->Centre());
}

// Death and recycling ------------------------------------------------------------------------------------

void MonsterAi::Die() {
    // Held: the service lets go of the monster at the end.
    std::shared_ptr<MonsterAi> self = Self();
    RoleAiBase::Die();
    // Recycle runs this loop again when the body has sunk, so an attack must bear being recycled
    // twice.
    for (size_t i = 0; i < AllAttacks.size(); ++i)
        AllAttacks[i]->Recycle();
    const bool idle = BattleServices::Instance().IsInIdle();
    if (!idle && MonsterModelConfig != nullptr) {
        // The potion model drops its HP item in place of the ordinary drop, not in addition to it.
        if (MonsterModelConfig->Id == PotionModelId) {
            if (Hooks().DropHpItem) Hooks().DropHpItem(Position());
        } else if (Hooks().DorpItem) {
            Hooks().DorpItem(MonsterType, Position());
        }
    }
    if (_monsterBarCom) {
        if (Hooks().HideMonsterBar) Hooks().HideMonsterBar(Identify);
        // Emptied so that Recycle does not hide the same bar a second time.
        _monsterBarCom.reset();
    }
    // This stands outside the idle test, so a kill calls it even where nothing is dropped.
    if (Hooks().RecoverMpByKill) Hooks().RecoverMpByKill(KillIdentify, GetAttackMpRecover() * KillMpFactor);
    // Comes after the drop hooks, so the boss's own drop has been asked for before everything is
    // picked up.
    if (MonsterType == game::MonsterType::Boss && Hooks().PickAllItem) Hooks().PickAllItem(false);
    HideWarningIndicator();
    if (RoleMove) {
        RoleMove->StopMove();
        RoleMove->Recycle();
    }
    MonsterServices::Instance().OnMonsterDie(Identify);
}

void MonsterAi::DieEvent() {
    // Switched off before the sinking starts, so the body does not go on colliding on its way
    // down.
    if (GO)
        if (auto* collider = GO->GetComponent<engine::Collider>()) collider->SetEnabled(false);
    // DieAct does nothing until this is set, so the body stays in place until the clip fires this
    // event.
    IsDieAct = true;
}

void MonsterAi::DieAct() {
    if (!IsDieAct || !Transform) return;
    // Scaled by frame time, so the speed does not depend on the frame rate; a monster of scale 2
    // sinks twice as fast.
    const float step = DieSinkSpeed * engine::Time::DeltaTime() * GetAiScale();
    Transform->SetPosition(Transform->Position() - engine::Vec3(0, step, 0));
    // The test is on world height, not on the distance sunk.
    if (Transform->Position().y < DieSinkDepth) {
        // Held because leaving the list may drop the last owner while Recycle still has to run.
        std::shared_ptr<MonsterAi> self = Self();
        MonsterServices::Instance().RemoveRecycleList(Identify);
        Recycle();
    }
}

void MonsterAi::ReturnLoopEffects() {
    for (auto& effect : LoopEffects) {
        if (effect) ObjectPoolHelper::Instance().Push(effect);
        effect = {};
    }
}

void MonsterAi::Recycle() {
    RoleAiBase::Recycle();
    // A monster recycled alive (the battle is left) may be in the middle of a beam: its body goes back too.
    for (size_t i = 0; i < AllAttacks.size(); ++i)
        AllAttacks[i]->Recycle();
    if (MonsterAnimatorEvent) {
        engine::GameObject::Destroy(*MonsterAnimatorEvent);
        // The handle is emptied so that a second Recycle does not destroy the component again.
        MonsterAnimatorEvent = {};
    }
    if (RoleMove) RoleMove->Recycle();
    // Must come before the assign at the end, which overwrites the handles.
    ReturnLoopEffects();
    if (_monsterBarCom) {
        if (Hooks().HideMonsterBar) Hooks().HideMonsterBar(Identify);
        _monsterBarCom.reset();
    }
    // Leaves one empty slot for each effect of the model: three effects give the indices 0 to 2.
    LoopEffects.assign(MonsterModelConfig != nullptr ? MonsterModelConfig->Effect.size() : 0, {});
}

}  // namespace game
