// The monster attack kinds: what starting, each frame and ending add to the base.

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/actors/ControlState.h"
#include "game/actors/RoleMove.h"
#include "game/actors/monster/MonsterAi.h"
#include "game/actors/monster/MonsterAnimatorBase.h"
#include "game/actors/monster/MonsterHooks.h"
#include "game/actors/monster/ShootPoint.h"
#include "game/battle/HeroSkillServices.h"
#include "game/combat/attacks/AttackBase.h"
#include "game/combat/skills/RayBase.h"
#include "game/config/AttackTables.h"
#include "game/config/RoleTables.h"
#include "game/frame/assets/ObjectPoolHelper.h"
#include "game/frame/assets/ResourcesService.h"

namespace game {

namespace {

// Layers the monster-specific part of an attack over AttackBase: animator flags, bonuses on the
// monster, repeated hits, bullets and beams. An override calls its base step and reaches the
// monster through Parent(), which can be null and is tested before use. Speed, armour and defence
// given at a start are taken back at an end, with IsInUse and small flags keeping the two in
// balance. Ram, interval and ray attacks hit during the duration and let ClearAttackOnce open the
// next round of hits.
std::shared_ptr<MonsterAnimatorBase> AnimatorOf(const std::shared_ptr<MonsterAi>& monster) {
    return monster ? monster->Animator() : nullptr;
}

/// The action flag and the numbered trigger that start an attack clip.
void PlayClip(const std::shared_ptr<MonsterAi>& monster, int attackIndex) {
    // A monster that is gone or has no animator loses only the clip: callers have already run
    // AttackBase::StartAttack, so the attack itself goes on.
    if (auto animator = AnimatorOf(monster)) {
        animator->ChangeAction(true);
        animator->PlayAttack(attackIndex);
    }
}

}  // namespace

// Normal
// -----------------------------------------------------------------------------------------------------

void NormalAttack::StartAttack() {
    AttackBase::StartAttack();
    PlayClip(Parent(), AttackIndex);
}

// Ram
// --------------------------------------------------------------------------------------------------------

void RamAttack::StartAttack() {
    AttackBase::StartAttack();
    _isCanAttack = false;
    // The countdown starts full, so the ram's first hit comes one interval into the duration, not
    // at its first frame.
    _attackInterval = AttackConfig.Interval;
    PlayClip(Parent(), AttackIndex);
}

// Both flags go up with the wind-up but come down apart: force when the wind-up ends, ram only
// when the duration ends.
void RamAttack::OnForceStart() {
    AttackBase::OnForceStart();
    if (auto animator = AnimatorOf(Parent())) {
        animator->ChangeRam(true);
        animator->ChangeForce(true);
    }
}

void RamAttack::OnForceEnd() {
    AttackBase::OnForceEnd();
    if (auto animator = AnimatorOf(Parent())) animator->ChangeForce(false);
}

void RamAttack::OnDurationEnd() {
    AttackBase::OnDurationEnd();
    if (auto animator = AnimatorOf(Parent())) animator->ChangeRam(false);
}

void RamAttack::Update(float tickTime) {
    AttackBase::Update(tickTime);
    std::shared_ptr<MonsterAi> monster = Parent();
    // Tested after the base step, which may change IsInDuration; time outside the duration does
    // not count toward the interval.
    if (!monster || !IsInDuration) return;
    _attackInterval -= tickTime;
    // With an interval of 0.5 and ticks of 0.2 the countdown goes 0.3, 0.1, -0.1, so the third
    // frame opens the hits and starts again from a full 0.5. The flag then stays true until the
    // next StartAttack, and clearing comes before the hit, so the new round begins in this same
    // frame.
    if (_attackInterval < 0) {
        _isCanAttack = true;
        _attackInterval = AttackConfig.Interval;
        monster->ClearAttackOnce();
    }
    if (_isCanAttack) monster->AttackOnceEvent(AttackIndex);
}

void RamAttack::OnAttackEnd() {
    // Tested before the base step, so a repeated end does not lower the action flag of whatever
    // the monster does next.
    if (!IsInUse) return;
    AttackBase::OnAttackEnd();
    if (auto animator = AnimatorOf(Parent())) animator->ChangeAction(false);
}

void RamAttack::BeAbort() {
    StopAllLoopEffects();
}

// Defence when hit
// -------------------------------------------------------------------------------------------

BeHitDefenceAttack::BeHitDefenceAttack(const game::AttackConfig& attackConfig,
                                       const std::shared_ptr<MonsterAi>& monster, int weight, int attackIndex)
    : AttackBase(attackConfig, monster, weight, attackIndex) {}

// Chains onto the monster's hit notification: earlier listeners run first, then this attack
// starts. Call it once per attack, as a second call would add a second link and start the attack
// twice for one hit. Once the attack is gone, its link only passes the call on.
void BeHitDefenceAttack::Listen(const std::shared_ptr<BeHitDefenceAttack>& self) {
    std::shared_ptr<MonsterAi> monster = Parent();
    if (!monster) return;
    // The monster owns the attack; the notification holds it weakly so the two never keep each other.
    std::weak_ptr<BeHitDefenceAttack> weak = self;
    RoleAiBase::BeAttackDelegate previous = std::move(monster->BeAttackDele);
    monster->BeAttackDele = [weak, previous] {
        if (previous) previous();
        if (auto attack = weak.lock()) attack->StartAttack();
    };
}

void BeHitDefenceAttack::ApplyBonus(float sign) {
    std::shared_ptr<MonsterAi> monster = Parent();
    if (!monster || HurtConfig == nullptr) return;
    // The two lists are read in pairs, so the shorter one sets the count. An Atk of 20 is sent as
    // +20 with sign 1 and as -20 with sign -1.
    const size_t count = std::min(HurtConfig->ElementType.size(), HurtConfig->Atk.size());
    for (size_t i = 0; i < count; ++i)
        monster->Defense.AddNewProToAddition(static_cast<ElementType>(HurtConfig->ElementType[i]),
                                             sign * HurtConfig->Atk[i]);
}

// IsInUse tells the first hit from later ones. Only the first adds the bonus, which matches the
// single removal in OnDurationEnd.
void BeHitDefenceAttack::StartAttack() {
    if (!IsInUse) {
        ApplyBonus(1);
        AttackBase::StartAttack();
        if (auto animator = AnimatorOf(Parent())) animator->ChangeAction(true);
        return;
    }
    // A further hit during the raise: the wind-up starts again; the bonus and the protective state stay
    // single, and a running duration keeps counting.
    IsInForce = false;
    IsAttackMove = false;
    LookTargetType = -1;
    StartValue();
    // Read before OnForceStart and written back after it, so a restart cannot lengthen the
    // protection: with 1.2 seconds left, 1.2 seconds remain. A negative value is not restored.
    const float running = Duration;
    const bool inDuration = IsInDuration;
    OnForceStart();
    if (inDuration && running >= 0) {
        Duration = running;
        IsInDuration = true;
    }
}

void BeHitDefenceAttack::OnDurationEnd() {
    AttackBase::OnDurationEnd();
    // The base step may already have ended the use, in which case nothing more is undone here.
    // Otherwise the bonus goes before OnAttackEnd, so that the next hit finds the attack unused
    // and adds it afresh.
    if (!IsInUse) return;
    ApplyBonus(-1);
    if (auto animator = AnimatorOf(Parent())) animator->ChangeAction(false);
    OnAttackEnd();
}

// Fast run
// ---------------------------------------------------------------------------------------------------

void FastRunAttack::StartAttack() {
    AttackBase::StartAttack();
    std::shared_ptr<MonsterAi> monster = Parent();
    if (!monster) return;
    monster->MoveSpeed.AddValue(AttackConfig.Speed, true);
    // Remembers that the speed was really added, so OnAttackEnd subtracts it once and never
    // without a matching start.
    _hasBonus = true;
    // The mover is handed its speed as a value, so it has to be told again after each change to
    // MoveSpeed.
    if (monster->RoleMove) monster->RoleMove->SetMoveSpeed(monster->GetMoveSpeed());
    if (auto animator = AnimatorOf(monster)) {
        animator->ChangeAction(true);
        animator->ChangeRun(true);
    }
    if (auto target = monster->Target(); target && monster->RoleMove)
        monster->RoleMove->SetTargetPos(target->Position());
}

void FastRunAttack::Update(float tickTime) {
    AttackBase::Update(tickTime);
    std::shared_ptr<MonsterAi> monster = Parent();
    // The base step may have ended the attack, so use is tested again before chasing.
    if (!IsInUse || !monster) return;
    std::shared_ptr<RoleAiBase> target = monster->Target();
    if (!target) return;
    if (monster->RoleMove) monster->RoleMove->SetTargetPos(target->Position());
    // The run ends on reaching the target: with a Size of 1.5, a distance of 1.4 ends it and
    // exactly 1.5 does not.
    if (monster->GetDisWithSize(*target) < monster->Size) OnAttackEnd();
}

void FastRunAttack::OnAttackEnd() {
    // Update can end the run as well as outside callers; this test lets only the first end undo
    // the speed and the flags.
    if (!IsInUse) return;
    std::shared_ptr<MonsterAi> monster = Parent();
    if (monster) {
        if (_hasBonus) monster->MoveSpeed.AddValue(-AttackConfig.Speed, true);
        _hasBonus = false;
        if (monster->RoleMove) {
            monster->RoleMove->SetMoveSpeed(monster->GetMoveSpeed());
            monster->RoleMove->ClearPath();
        }
        if (auto animator = AnimatorOf(monster)) {
            animator->ChangeAction(false);
            animator->ChangeRun(false);
        }
    }
    StopAllLoopEffects();
    AttackBase::OnAttackEnd();
}

// Fly
// --------------------------------------------------------------------------------------------------------

void FlyAttack::StartAttack() {
    AttackBase::StartAttack();
    std::shared_ptr<MonsterAi> monster = Parent();
    if (!monster) return;
    PlayClip(monster, AttackIndex);
    monster->IsFly = true;
    // A restart in the air must not add the state again, because the end removes it only once.
    if (monster->ControlState && !_holdsArmor) {
        monster->ControlState->AddState(ControlStateEnum::SuperArmor);
        _holdsArmor = true;
    }
}

void FlyAttack::Update(float tickTime) {
    AttackBase::Update(tickTime);
    std::shared_ptr<MonsterAi> monster = Parent();
    // StartAttack set IsFly to true, so finding it false here means the flight is over.
    if (IsInUse && monster && !monster->IsFly) OnAttackEnd();
}

void FlyAttack::OnAttackEnd() {
    if (!IsInUse) return;
    // The flight's super armour goes with every end, a landing, the clip's end or an abort in the air.
    std::shared_ptr<MonsterAi> monster = Parent();
    if (_holdsArmor && monster && monster->ControlState)
        monster->ControlState->RemoveState(ControlStateEnum::SuperArmor);
    _holdsArmor = false;
    AttackBase::OnAttackEnd();
}

// Shoot
// ------------------------------------------------------------------------------------------------------

void ShootAttack::StartAttack() {
    AttackBase::StartAttack();
    PlayClip(Parent(), AttackIndex);
}

// Falls back step by step: the held bullet's place, then the shoot point for this attack index,
// then the monster's own position. Without a monster it answers the zero vector.
engine::Vec3 ShootAttack::GetShootPoint() const {
    std::shared_ptr<MonsterAi> monster = Parent();
    if (!monster) return engine::Vec3(0);
    const game::ShootPoint* point = monster->GO ? monster->GO->GetComponent<game::ShootPoint>() : nullptr;
    const ShootPointData* data = point != nullptr ? point->Find(AttackIndex) : nullptr;
    if (data != nullptr) {
        if (data->HoldBullet) return data->HoldBullet->GetTransform().Position();
        if (data->ShootPoint) return data->ShootPoint->Position();
    }
    return monster->Position();
}

void ShootAttack::Shoot() {
    std::shared_ptr<MonsterAi> monster = Parent();
    if (!monster || monster->MonsterModelConfig == nullptr) return;
    SkillStartValue start;
    start.StartPos = GetShootPoint();
    start.Dir = monster->Forward();
    const int element =
        HurtConfig != nullptr && !HurtConfig->ElementType.empty() ? HurtConfig->ElementType.front() : 0;
    // Model Id 12 with attack index 2 gives "fxM12Bullet2"; the pooled asset must carry exactly
    // this name.
    const std::string model = fmt::format("fxM{0}Bullet{1}", monster->MonsterModelConfig->Id, AttackIndex);
    std::shared_ptr<AiBase> bullet = HeroSkillServices::Instance().StartMonsterSkill(
        monster, AttackConfig.ColliderFind, monster->MonsterLevel, element, start,
        monster->MonsterModelConfig->ModelAB, model);
    MonsterHooks& hooks = MonsterHooks::Instance();
    if (bullet && hooks.BulletChangeIdentify) hooks.BulletChangeIdentify(Identify, bullet);
}

void ShootAttack::ChangHandBullet(int state) {
    std::shared_ptr<MonsterAi> monster = Parent();
    if (!monster || !monster->GO) return;
    auto* point = monster->GO->GetComponent<game::ShootPoint>();
    if (point == nullptr || !point->HoldBullet) return;
    // Only state 1 shows the bullet in the hand; any other value hides it.
    point->HoldBullet->SetActive(state == 1);
}

// Interval and ray ------------------------------------------------------------------------------------------

namespace {
/// One hit cycle each frame of the duration; the heroes hit may be hit again once `interval` runs out.
void HitCycle(AttackBase& attack, float tickTime, float& interval) {
    // Hits first and clears afterwards, so heroes released by the clearing are hit on the next
    // frame. An interval of exactly 0 waits one more frame, and the overshoot below 0 is dropped.
    std::shared_ptr<MonsterAi> monster = attack.Parent();
    if (!monster || !attack.IsInDuration) return;
    monster->AttackOnceEvent(attack.AttackIndex);
    interval -= tickTime;
    if (interval < 0) {
        interval = attack.AttackConfig.Interval;
        monster->ClearAttackOnce();
    }
}
}  // namespace

void IntervalAttack::Update(float tickTime) {
    NormalAttack::Update(tickTime);
    HitCycle(*this, tickTime, _attackInterval);
}

void RayAttack::Update(float tickTime) {
    ShootAttack::Update(tickTime);
    // Runs after the base step so that it sees this frame's IsInDuration.
    HitCycle(*this, tickTime, _attackInterval);
    std::shared_ptr<MonsterAi> monster = Parent();
    // The growth handed to the beam is per frame: scale 1, Speed 20 and a frame of 0.02 seconds
    // give 0.4.
    if (!IsInUse || !_rayBase || !monster) return;
    // The beam grows from the muzzle along the monster's facing, up to the row's reach.
    _rayBase->UpdatePos(GetShootPoint(), AttackConfig.AttackDis, monster->Forward(),
                        monster->GetAiScale() * AttackConfig.Speed * engine::Time::DeltaTime());
}

void RayAttack::Shoot() {
    ShootAttack::Shoot();
    std::shared_ptr<MonsterAi> monster = Parent();
    ResourcesService* resources = ResourcesService::Instance();
    if (!monster || monster->MonsterModelConfig == nullptr || resources == nullptr) return;
    if (_rayBase) _rayBase->Recycle();  // a second shot of one use takes over the beam
    const std::string model = fmt::format("fxM{0}Bullet{1}", monster->MonsterModelConfig->Id, AttackIndex);
    engine::Handle<engine::GameObject> go =
        resources->GetObjFromBundlePool(model, monster->MonsterModelConfig->ModelAB, GetShootPoint());
    // When the pool gives no object the beam stays null, and Update then skips it while the hits
    // go on.
    _rayBase = go ? std::make_shared<RayBase>(go) : nullptr;
}

void RayAttack::Recycle() {
    if (_rayBase) _rayBase->Recycle();
    // Dropping the pointer keeps a second call from returning the same beam twice.
    _rayBase.reset();
}

}  // namespace game
