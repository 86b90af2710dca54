// How a role takes a hit: the checks in their order, the element damage with its minimum, health, and
// the base reactions to control effects.

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/ControlState.h"
#include "game/actors/RoleAiAnimatorBase.h"
#include "game/actors/RoleAiBase.h"
#include "game/actors/RoleMove.h"
#include "game/combat/buffs/BuffFactory.h"
#include "game/config/AttackTables.h"
#include "game/config/ConfigService.h"
#include "game/frame/MathHelper.h"
#include "game/frame/RandomHelper.h"
#include "game/frame/media/ParticleService.h"

namespace game {
namespace {

/// Rolls are whole numbers 0 to 99; a chance in percent happens when it is above the roll.
constexpr int RollRange = 100;
/// Without weights, a hit that its defence swallows still takes a little: 1 to 5.
constexpr int SmallHurtLow = 1;
// The upper bound is left out of the roll, as with RollRange, so 6 gives at most 5.
constexpr int SmallHurtHigh = 6;
/// Hurt rows mark the role they hit: 1 burns (a fire tint), 3 charges (a thunder tint and mark).
constexpr int FireHurtEffect = 1;
constexpr int ThunderHurtEffect = 3;

// An empty list, or one holding only zeros and negatives, means no damage: {0, 0} gives true, {0,
// 0.5} false.
bool IsNoHurt(const std::vector<float>& hurtValues) {
    for (float value : hurtValues) {
        if (value > 0) return false;
    }
    return true;
}

/// The attacker exists and still has its model: a recycled one may be serving its pool or another role.
bool IsPresent(const std::shared_ptr<RoleAiBase>& role) {
    return role && role->GO && role->Transform;
}

}  // namespace

// Turns an attack row into a full hit: the hurt row supplies element types and values, the attack
// row the effect and the control. A missing hurt row throws before the role is touched.
bool RoleAiBase::BeAttack(const std::shared_ptr<RoleAiBase>& roleAiBase, const AttackConfig& attackConfig,
                          engine::Vec3 hurtPos, float hurtScale) {
    const HurtConfig* hurtConfig = ConfigService::sharedInstance().Get<HurtConfig>(attackConfig.HurtConfigId);
    if (hurtConfig == nullptr)
        throw std::runtime_error("no HurtConfig " + std::to_string(attackConfig.HurtConfigId));
    // Runs from this role towards hurtPos: a role at x = 1 hit at x = 4 gives +3 along x before
    // ToNoY.
    const engine::Vec3 direction = MathHelper::ToNoY(hurtPos - Position());
    const ControlData controlData = AttackConfigCategory::GetControlData(attackConfig, direction);
    return BeAttack(roleAiBase, controlData, hurtConfig->ElementType, hurtConfig->Atk, attackConfig.HitEffect,
                    attackConfig.ABName, hurtScale);
}

// The order of the checks decides what a refused hit still does. Each return below skips
// everything after it, so the delegate hears only hits that passed the no-damage and dodge checks.
bool RoleAiBase::BeAttack(const std::shared_ptr<RoleAiBase>& roleAiBase, const ControlData& controlData,
                          const IntList& hurtTypes, const FloatList& hurtValues, const std::string& hitEffect,
                          const std::string& effectAb, float hurtScale) {
    if (HP.CurrentVal <= 0) return false;
    // A hit whose caster has been recycled reads nothing of it: it does not land.
    if (!IsPresent(roleAiBase)) return false;
    RoleAiBase& attacker = *roleAiBase;

    // Comes before the invincible, no-damage and dodge checks, so those hits show their effect
    // too.
    if (!hitEffect.empty()) {
        ParticleService::Effect effect = ParticleService::Instance().ShowParticle(
            hitEffect, effectAb, GetBeHitEffectPoint(), engine::Vec3(0), GetAiScale(), true);
        const engine::Vec3 away = Position() - attacker.Position();
        // Two roles on the same spot give a zero vector, which cannot be normalized; the effect
        // then keeps its own rotation.
        if (effect && glm::dot(away, away) > 0)
            effect->GetTransform().SetRotation(engine::LookRotation(glm::normalize(away)));
    }
    if (ControlState && ControlState->IsInvincible()) return false;
    // A row without a positive value also brings no control effect, since AddControl comes later.
    if (IsNoHurt(hurtValues)) return true;

    const float dodge = MathHelper::CountDodge(Dodge.CurrentVal, attacker.Hit.CurrentVal);
    // With a dodge of 30 the rolls 0 to 29 dodge, 30 in 100; 0 or less never dodges, and 100 or
    // more always does.
    if (dodge > static_cast<float>(RandomHelper::RandomNumber(0, RollRange))) {
        ShowHeadTip(0);
        return true;
    }
    // Runs before the damage, so a killing blow still sets off its control reaction.
    AddControl(roleAiBase, controlData);

    const float crit = MathHelper::CountCirt(attacker.Crit.CurrentVal, Tenacity.CurrentVal);
    const bool critical = crit > static_cast<float>(RandomHelper::RandomNumber(0, RollRange));
    // 1 leaves the damage as it is. SubHealthy picks the critical number by testing for more than
    // 1, so a critical multiplier of 1 or less shows as plain damage.
    const float critValue = critical ? attacker.CritValue.CurrentVal : 1;
    PlayBeAttackSound();
    SubHealthy(attacker.Attack.GetUseAttack(hurtTypes), critValue, hurtTypes, hurtValues, hurtScale, true);
    // Must follow SubHealthy, which lowers the health tested here. The dead-role check at the top
    // keeps later hits from replacing the killer.
    if (HP.CurrentVal <= 0) DieSetData(attacker);
    if (BeAttackDele) BeAttackDele();
    return true;
}

// Without an attacker there is no dodge, critical, control or hit effect, and KillIdentify stays
// as it was even when this damage kills.
bool RoleAiBase::BeAttack(const ElementValue& hurt, const IntList& hurtTypes, const FloatList& hurtValues,
                          float hurtScale) {
    if (HP.CurrentVal <= 0) return false;
    if (ControlState && ControlState->IsInvincible()) return false;
    if (IsNoHurt(hurtValues)) return true;
    // Called before the damage here, while the full hit calls it afterwards, so a listener must
    // not rely on seeing the reduced health.
    if (BeAttackDele) BeAttackDele();
    SubHealthy(hurt, 1, hurtTypes, hurtValues, hurtScale, true);
    return true;
}

// Multipliers apply before defence, so a critical does not multiply the defence: for one element,
// attack 100, critical 2, scale 1 and defence 30 give 170, not 140. The hurt row's types and
// values are applied to that remainder.
void RoleAiBase::SubHealthy(const ElementValue& hurt, float critValue, const IntList& hurtTypes,
                            const FloatList& hurtValues, float hurtScale, bool isShowBloodNum) {
    if (!IsActive()) return;
    ElementValue value = (hurt * critValue) * hurtScale;
    value = value - Defense;
    value.CountFinalHurt(hurtTypes, hurtValues);
    float damage = value.GetAll().CurrentVal;
    // No number (NaN) fails this test as well, and becomes the minimum too.
    if (!(damage > 0)) damage = 1;
    if (isShowBloodNum) ShowBloodNum(damage, critValue > 1 ? 1 : 0);
    SubHp(damage);
}

// The variant without weights: the same order, but the total after defence is used directly.
void RoleAiBase::SubHealthy(const ElementValue& hurt, float critValue, float hurtScale, bool isShowBloodNum) {
    if (!IsActive()) return;
    ElementValue value = (hurt * critValue) * hurtScale;
    value = value - Defense;
    float damage = value.GetAll().CurrentVal;
    // For one element, a hit of 20 against a defence of 50 gives -30, which becomes a random 1 to
    // 5. The inverted test also catches NaN.
    if (!(damage > 0)) damage = static_cast<float>(RandomHelper::RandomNumber(SmallHurtLow, SmallHurtHigh));
    if (isShowBloodNum) ShowBloodNum(damage, critValue > 1 ? 1 : 0);
    SubHp(damage);
}

void RoleAiBase::RecoverHp(float value, int type) {
    if (!IsActive()) return;
    // With a maximum of 500, a value of 0.2 heals 100 for type 1 and only 0.2 for other types.
    const float amount = type == 1 ? HP.MaxVal * value : value;
    HP.CurrentVal += amount;
    // Shows the whole amount asked for, since CheckCurrentValue runs on the health only
    // afterwards.
    ShowBloodNum(amount, 2);
    HP.CheckCurrentValue(false);
}

// Health is not clamped: 30 damage on 20 health leaves -10, so tests for death must use <= 0, not
// == 0. Die is not called from here.
void RoleAiBase::SubHp(float hurt) {
    if (!IsActive()) return;
    HP.CurrentVal -= hurt;
}

// Does nothing unless the control state accepts this kind of control. Accepted kinds go to the
// virtual reactions, so derived classes can replace each reaction without repeating this check.
void RoleAiBase::AddControl(const std::shared_ptr<RoleAiBase>& roleAiBase, const ControlData& controlData) {
    if (!ControlState || !ControlState->IsDeControlStateEffect(controlData.AttackControl)) return;
    // Pushes follow the attacker's facing; without one, they push the role backwards.
    const engine::Vec3 dir = IsPresent(roleAiBase) ? roleAiBase->Forward() : -Forward();
    const auto& kinds = Buffs();
    switch (controlData.AttackControl) {
        case DeControlStateEnum::BeHitLow:
        case DeControlStateEnum::BeHitHigh:
            // The state passed on is what tells low and high hits apart; both play the same
            // reaction.
            AddKind(kinds.DeControlState, "DeControlStateBuff", controlData.AttackControlTime, *this,
                    controlData.AttackControl, nullptr);
            BeHit();
            break;
        case DeControlStateEnum::HitBack:
            HitBack(controlData.HitForce, controlData.AttackControlTime, dir);
            break;
        case DeControlStateEnum::SlowSpped:
            // HitForce is not a force here but the fraction of speed to take away.
            SlowSpeed(controlData.HitForce, controlData.AttackControlTime);
            break;
        case DeControlStateEnum::PullBack:
            PullBack(controlData);
            break;
        case DeControlStateEnum::AttackFly:
            HitFly(controlData.HitForce, controlData.AttackControlTime, dir);
            break;
        case DeControlStateEnum::Frozen:
            AddKind(kinds.DeControlState, "DeControlStateBuff", controlData.AttackControlTime, *this,
                    DeControlStateEnum::Frozen, nullptr);
            Frozen(controlData.AttackControlTime);
            break;
        // Other kinds pass the check above but have no reaction here.
        default:
            break;
    }
}

void RoleAiBase::BeHit() {
    if (AiAnimator) AiAnimator->PlayBeHit();
}

void RoleAiBase::Vertigo(float /*time*/) {
    if (RoleMove) RoleMove->ClearPath();
}

void RoleAiBase::SlowSpeed(float speed, float time) {
    // A slow that arrives during a freeze is dropped, not kept for the thaw.
    if (ControlState && ControlState->IsFrozen()) return;
    const auto& kinds = Buffs();
    // The buff takes the speed that remains, not the loss: a slow of 0.3 passes 0.7.
    AddKind(kinds.IceSlowSpeed, "IceSlowSpeedBuff", time, 1 - speed, *this, DeControlStateEnum::SlowSpped);
    AddKind(kinds.ShaderEffect, "ShaderEffectBuff", *this, ShaderEffectEnum::Ice, time);
}

// Freezing replaces a running slow, stops the animator and starts a timer that restores its speed.
// The tint and the timer share the same duration.
void RoleAiBase::Frozen(float time) {
    const auto& kinds = Buffs();
    if (BuffFactory && kinds.RunningSlow) {
        if (std::shared_ptr<BuffBase> slow = kinds.RunningSlow(*BuffFactory))
            BuffFactory->RemoveBuff(*slow, true);
    }
    // Comes after the slow is removed, so any speed set by its ending is overwritten by 0.
    if (AiAnimator) AiAnimator->ChangeSpeed(0);
    AddKind(kinds.ShaderEffect, "ShaderEffectBuff", *this, ShaderEffectEnum::Ice, time);
    // The thaw holds the role weakly: a recycled role's list is gone, and its timer with it.
    std::weak_ptr<RoleAiBase> weak = weak_from_this();
    auto thaw = [weak] {
        // Reads the role's pace when the timer ends, so a pace changed during the freeze is the
        // one restored.
        if (auto role = weak.lock(); role && role->AiAnimator) role->AiAnimator->ChangeSpeed(role->AiSacle);
    };
    AddKind(kinds.Time, "TimeBuff", time, nullptr, nullptr, thaw);
}

void RoleAiBase::PullBack(const ControlData& controlData) {
    // Replaces the body's velocity instead of adding to it, along the direction in the control
    // data, not the attacker's facing.
    if (Rigidbody) Rigidbody->SetVelocity(controlData.Dir * controlData.HitForce);
}

// Deals no damage itself: the burning buff gets the damage data with the row's interval and
// duration.
void RoleAiBase::HitIntervalHurt(const HurtConfig& hurtConfig, engine::Handle<engine::GameObject> effect,
                                 const ElementValue& hurt, const IntList& hurtType, const FloatList& hurts) {
    const auto& kinds = Buffs();
    AddKind(kinds.Burning, "BurningBuff", *this, hurtConfig.Id, effect, hurt, hurtType, hurts,
            hurtConfig.Interval, hurtConfig.Durtion);
    AddHurtEffect(hurtConfig);
}

void RoleAiBase::HitHurt(const HurtConfig& hurtConfig, const ElementValue& hurt, const IntList& hurtType,
                         const FloatList& hurts) {
    // The result is not used, so the mark below does not depend on the hit landing.
    BeAttack(hurt, hurtType, hurts, 1);
    AddHurtEffect(hurtConfig);
}

void RoleAiBase::AddHurtEffect(const HurtConfig& hurtConfig) {
    const auto& kinds = Buffs();
    // Tint and thunder state share one duration. The state is added directly, without the
    // acceptance check in AddControl. Effect types other than thunder and fire leave no mark.
    if (hurtConfig.HurtEffectType == ThunderHurtEffect) {
        AddKind(kinds.ShaderEffect, "ShaderEffectBuff", *this, ShaderEffectEnum::Lei, hurtConfig.Durtion);
        AddKind(kinds.DeControlState, "DeControlStateBuff", hurtConfig.Durtion, *this,
                DeControlStateEnum::Thunder, nullptr);
    } else if (hurtConfig.HurtEffectType == FireHurtEffect) {
        AddKind(kinds.ShaderEffect, "ShaderEffectBuff", *this, ShaderEffectEnum::Fire, hurtConfig.Durtion);
    }
}

}  // namespace game
