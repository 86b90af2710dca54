/*
 * Implements the life cycle shared by monster attacks and the factory and random draw that supply
 * them. StartAttack opens the force phase, Update counts it down and moves on to the duration
 * phase, and OnAttackEnd closes whatever is still open. The end of the duration does not by itself
 * end the attack: IsInUse stays set until OnAttackEnd is called. A phase timer of -1 means the
 * phase is not running. The owner is locked from a weak pointer at each use, so calls after its
 * death do little or nothing.
 */
#include "game/combat/attacks/AttackBase.h"

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/actors/ControlState.h"
#include "game/actors/RoleAnimatorEvent.h"
#include "game/actors/RoleMove.h"
#include "game/actors/monster/MonsterAi.h"
#include "game/actors/monster/MonsterAnimatorBase.h"
#include "game/config/AttackTables.h"
#include "game/config/ConfigService.h"
#include "game/frame/IdGenerate.h"
#include "game/frame/RandomHelper.h"

namespace game {

// The row is kept by reference and must outlive the attack.
AttackBase::AttackBase(const game::AttackConfig& attackConfig, const std::shared_ptr<MonsterAi>& monster,
                       int weight, int attackIndex)
    : AttackConfig(attackConfig),
      HurtConfig(ConfigService::sharedInstance().TryGet<game::HurtConfig>(attackConfig.HurtConfigId)),
      Identify(IdGenerate::GenerateGameId()),
      AttackIndex(attackIndex),
      Weight(weight),
      _parent(monster) {}

// The row's AttackType picks the class; a type outside 0 to 7 gives a plain AttackBase with the
// phases alone.
std::shared_ptr<AttackBase> AttackBase::Create(int attackId, const std::shared_ptr<MonsterAi>& monster,
                                               int weight, int attackIndex) {
    const auto* row = ConfigService::sharedInstance().TryGet<game::AttackConfig>(attackId);
    if (row == nullptr) return nullptr;
    switch (row->AttackType) {
        case 0:
            return std::make_shared<NormalAttack>(*row, monster, weight, attackIndex);
        case 1:
            return std::make_shared<RamAttack>(*row, monster, weight, attackIndex);
        case 2: {
            auto defence = std::make_shared<BeHitDefenceAttack>(*row, monster, weight, attackIndex);
            defence->Listen(defence);
            return defence;
        }
        case 3:
            return std::make_shared<FastRunAttack>(*row, monster, weight, attackIndex);
        case 4:
            return std::make_shared<FlyAttack>(*row, monster, weight, attackIndex);
        case 5:
            return std::make_shared<ShootAttack>(*row, monster, weight, attackIndex);
        case 6:
            return std::make_shared<IntervalAttack>(*row, monster, weight, attackIndex);
        case 7:
            return std::make_shared<RayAttack>(*row, monster, weight, attackIndex);
        default:
            return std::make_shared<AttackBase>(*row, monster, weight, attackIndex);
    }
}

std::shared_ptr<AttackBase> AttackBase::GetRandomAttack(
    const std::vector<std::shared_ptr<AttackBase>>& attacks) {
    std::vector<AttackBase*> usable;
    int total = 0;
    for (const auto& attack : attacks) {
        // IsCanUse is asked once per attack. The second pass relies on the collected pointers, so
        // total and the running sum cover the same attacks.
        if (!attack || !attack->IsCanUse()) continue;
        usable.push_back(attack.get());
        total += attack->Weight;
    }
    if (usable.empty() || total <= 0) return nullptr;
    const int roll = RandomHelper::RandomNumber(0, total);
    int sum = 0;
    for (const auto& attack : attacks) {
        if (std::find(usable.begin(), usable.end(), attack.get()) == usable.end()) continue;
        sum += attack->Weight;
        // Weights 1 and 3 give a total of 4: roll 0 picks the first attack, rolls 1 to 3 the
        // second. A weight of 0 adds nothing to the sum and is not picked.
        if (sum > roll) return attack;
    }
    return nullptr;
}

bool AttackBase::IsMovingSkill() const {
    return AttackConfig.AttackType == 3 || AttackConfig.AttackType == 4;
}

// Clears the flags of the previous run but leaves IsUsed, the cooldown and the phase timers alone.
void AttackBase::InitValue() {
    IsInForce = false;
    IsInUse = false;
    IsAttackMove = false;
    IsInDuration = false;
    LookTargetType = -1;
}

void AttackBase::StartValue() {
    IsUsed = true;
    CdTime = AttackConfig.CD;
    IsInUse = true;
}

void AttackBase::StartAttack() {
    InitValue();
    StartValue();
    // The control state is added after this call. If both configured times are negative, the two
    // phases have already started and ended by then.
    OnForceStart();
    if (auto monster = Parent(); monster && monster->ControlState)
        monster->ControlState->AddState(AttackConfig.AddControl);
}

void AttackBase::Update(float tickTime) {
    // The cooldown runs even while the attack is idle, hence before the IsInUse check.
    if (CdTime > 0) CdTime -= tickTime;
    if (!IsInUse) return;
    std::shared_ptr<MonsterAi> monster = Parent();
    if (!monster) return;
    // The push uses the engine's frame time, whereas the cooldown and the phases use tickTime.
    if (IsAttackMove && monster->RoleMove)
        monster->RoleMove->MovePos(
            monster->Position() +
            monster->Forward() * (monster->GetAiScale() * engine::Time::DeltaTime() * AttackConfig.Speed));
    if (LookTargetType != -1 && monster->IsTargetActive()) {
        if (LookTargetType == 2) {
            monster->TurnToTargetNow();
        } else if (LookTargetType == 1) {
            monster->TurnToTargetBySpeed();
        } else if (LookTargetType == 0) {
            // A single turn clears its own request. It stays pending while the target is inactive,
            // since the outer test fails first.
            LookTargetType = -1;
            monster->TurnToTargetNow();
        }
    }
    if (ForceTime >= 0) {
        ForceTime -= tickTime;
        // OnForceEnd starts the duration, and the block below then charges it the same tick. With
        // 0.1 of force left, a tick of 0.25 and a duration of 1, the duration stands at 0.75 after
        // this frame.
        if (ForceTime <= 0) OnForceEnd();
    }
    if (Duration >= 0) {
        Duration -= tickTime;
        if (Duration <= 0) OnDurationEnd();
    }
}

void AttackBase::ChangeAttackMove(int state) {
    IsAttackMove = state == 0;
    // State 0 switches on the straight push in Update and drops the current path; any other value
    // only switches the push off.
    if (state == 0)
        if (auto monster = Parent(); monster && monster->RoleMove) monster->RoleMove->ClearPath();
}

void AttackBase::OnForceStart() {
    IsInForce = true;
    ForceTime = AttackConfig.ForceTime;
    // A negative time skips the phase at once, while 0 keeps it open until the next Update.
    // OnDurationStart follows the same rule.
    if (ForceTime < 0) OnForceEnd();
}

void AttackBase::OnForceEnd() {
    ForceTime = -1;
    IsInForce = false;
    OnDurationStart();
}

void AttackBase::OnDurationStart() {
    IsInDuration = true;
    Duration = AttackConfig.Durtion;
    if (Duration < 0) OnDurationEnd();
}

void AttackBase::OnDurationEnd() {
    Duration = -1;
    IsInDuration = false;
}

void AttackBase::OnAttackEnd() {
    if (!IsInUse) return;
    if (auto monster = Parent(); monster && monster->ControlState)
        monster->ControlState->RemoveState(AttackConfig.AddControl);
    // Cleared before the phase hooks run, so a hook that calls OnAttackEnd again returns at the
    // top.
    IsInUse = false;
    // The order matters: ending the force starts the duration, which the next line then closes. An
    // attack cut off in its wind-up thus still runs both end hooks before Recycle.
    if (ForceTime >= 0) OnForceEnd();
    if (Duration >= 0) OnDurationEnd();
    Recycle();
}

bool AttackBase::IsCanUse() {
    if (CdTime > 0) return false;
    std::shared_ptr<MonsterAi> monster = Parent();
    switch (AttackConfig.UseCon) {
        case 0:
        case 3:
            return true;
        case 1:
            return monster && monster->IsTargetActive() &&
                   !(monster->GetDisWithSize(*monster->Target()) < AttackConfig.AttackDis);
        case 2: {
            if (!monster) return false;
            const std::shared_ptr<AttackBase>& current = monster->CurAttack();
            // For this condition the ColliderFind column holds an attack id: the attack is usable
            // while the monster's current attack has that id and is not yet marked used.
            return current && !current->IsUsed && current->AttackConfig.Id == AttackConfig.ColliderFind;
        }
        default:
            return true;
    }
}

bool AttackBase::IsCanStart() {
    if (IsUsed) return false;
    // Condition 3 passes IsCanUse unconditionally; the demand that the monster is flying is made
    // here, at the start.
    if (AttackConfig.UseCon == 3) {
        std::shared_ptr<MonsterAi> monster = Parent();
        return monster && monster->IsFly;
    }
    return true;
}

void AttackBase::StopAllLoopEffects() const {
    std::shared_ptr<MonsterAi> monster = Parent();
    if (!monster || !monster->GO) return;
    std::vector<RoleAnimatorEvent*> relays = monster->GO->GetComponentsInChildren<RoleAnimatorEvent>(true);
    if (RoleAnimatorEvent* own = monster->GO->GetComponent<RoleAnimatorEvent>();
        own != nullptr && std::find(relays.begin(), relays.end(), own) == relays.end())
        relays.push_back(own);
    for (RoleAnimatorEvent* relay : relays)
        relay->StopLoopEffect(-1);
}

}  // namespace game
