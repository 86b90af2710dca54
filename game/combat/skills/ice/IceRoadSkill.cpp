/*
 * Lays a road one square at a time: the road is a timer that starts each square through the hero
 * skill service, and each square then acts for itself. A square has two phases, told apart by
 * _isCanHit: its first pass does damage, and the later ones only hold the role. ResetInterval
 * makes the switch between them. A guard buff left on a struck role makes the other squares pass
 * it over for a while.
 */
#include "game/combat/skills/ice/IceRoadSkill.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/actors/ControlState.h"
#include "game/actors/RoleAiBase.h"
#include "game/battle/HeroSkillServices.h"
#include "game/combat/buffs/BuffFactory.h"
#include "game/combat/buffs/DeControlStateBuff.h"
#include "game/combat/skills/ice/IceCombine.h"
#include "game/config/AttackTables.h"
#include "game/config/ConfigService.h"

namespace game {

// The road
// ------------------------------------------------------------------------------------------------------------

void IceRoadSkill::Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel,
                        int /*elementType*/, const game::AttackConfig& attackConfig,
                        const std::string& /*modelName*/, const std::string& /*modelAb*/,
                        const SkillStartValue& skillStartValue, int /*index*/) {
    InitWithoutModel(parent, skillId, skillLevel, attackConfig);
    // A count of squares rounds halves to even, as the default rounding mode does.
    _num = static_cast<int>(std::nearbyint(attackConfig.AttackDis / SqureSpacing));
    _startPos = skillStartValue.StartPos;
    _dir = skillStartValue.Dir;
    // The counter and the wait are reset with the rest of the cast, so the first square is due in
    // the first active step.
    _index = 0;
    _waitTime = 0;
}

void IceRoadSkill::Update() {
    if (!IsActive()) return;
    CheckEnd();
    _waitTime -= engine::Time::DeltaTime() * GetAiTimeScale();
    // With no squares left the step ends here, so nothing is started or sounded past the counted
    // number.
    if (_waitTime > 0 || _num <= 0) return;
    // Counting up before use puts the first square one spacing ahead of the start, and the last
    // one at the full count times the spacing.
    ++_index;
    --_num;
    // The wait starts over in full, so a slow frame still lays only one square and the road falls
    // behind instead of catching up.
    _waitTime = SqureWait;
    SkillStartValue start(_startPos + _dir * (static_cast<float>(_index) * SqureSpacing), _dir, SqureDis);
    // The square is built from its own row but carries the road's skill id and level, which is
    // what other skills see when they meet it.
    HeroSkillServices::Instance().StartHeroSkill(Parent, IceCombine::IceSqure, SkillId, SkillLevel, start);
    IceCombine::PlaySound(IceCombine::RoadSound, start.StartPos);
}

// A square
// ------------------------------------------------------------------------------------------------------------

engine::Vec3 IceSqureSkill::GetStartPos(const SkillStartValue& skillStartValue) {
    return skillStartValue.StartPos + engine::Vec3(0, skillStartValue.EffectHigh, 0);
}

void IceSqureSkill::Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel,
                         int elementType, const game::AttackConfig& attackConfig,
                         const std::string& modelName, const std::string& modelAb,
                         const SkillStartValue& skillStartValue, int index) {
    IntervalTimeSkill::Init(parent, skillId, skillLevel, elementType, attackConfig, modelName, modelAb,
                            skillStartValue, index);
    // The aim is flattened so that the square lies level even when the cast points up or down. An
    // aim straight up leaves nothing to normalise, and the model's rotation is then kept.
    const engine::Vec3 flat(skillStartValue.Dir.x, 0, skillStartValue.Dir.z);
    if (Transform && glm::dot(flat, flat) > 0) Transform->SetRotation(engine::LookRotation(glm::normalize(flat)));
    // This replaces the interval set by the base, so it must come after the base call; the damage
    // pass waits for this time.
    Interval = FirstPass;
    _isCanHit = 0;
}

bool IceSqureSkill::IsCheckHit() {
    // A pass is open only while the interval is below zero, so re-arming it closes the pass.
    return SkillAiBase::IsCheckHit() && Interval < 0;
}

void IceSqureSkill::ResetInterval() {
    if (Interval >= 0 || AttackConfig == nullptr) return;
    // The first interval to run out ends the damage phase for good, since only Init sets this back
    // to 0. The re-arming has to follow the hit check of the same step, or the damage pass would
    // be closed before it struck.
    _isCanHit = 1;
    Interval = AttackConfig->AttackControlTime;
}

bool IceSqureSkill::HitTarget(const std::shared_ptr<RoleAiBase>& ai, engine::Collider& collider) {
    // The guard is tested before the phase, so a role that was just damaged is also left out of
    // the control passes until the guard wears off.
    if (ai->ControlState && ai->ControlState->IsNoIceSqure()) return false;
    if (_isCanHit == 0) {
        const bool isHit = SkillAiBase::HitTarget(ai, collider);
        // Spared by the road's next squares for a moment, so that one road damages a role once.
        if (isHit && ai->BuffFactory)
            ai->BuffFactory->AddBuff(std::make_shared<DeControlStateBuff>(
                SpareTime, *ai, DeControlStateEnum::NoIceSqureHurt, nullptr));
        // A strike that fails adds no guard, so the road's next square may still damage that role.
        return isHit;
    }
    // The control passes hold the role without damage and without counting it as struck.
    ai->AddControl(Parent, AttackConfigCategory::GetControlData(*AttackConfig, engine::Vec3(0)));
    // The follow-up hurts are applied by hand here, because this branch does not go through the
    // base strike.
    EndHurtBuff(ai, true);
    return false;
}

void IceSqureSkill::HitOtherSkill(SkillAiBase& otherSkill) {
    const int other = otherSkill.SkillId;
    if (other == IceCombine::SoilBullet || other == IceCombine::SpikeWeed || other == IceCombine::Meteorolite ||
        other == IceCombine::Tornado || other == IceCombine::CircleTornado) {
        // Shattered, but still open to thunder in the same step: it does not count as combined.
        IsRecycle = true;
        IceCombine::ShowEffect(BreakEffect, Position(), GetAiScale());
        IceCombine::PlaySound(IceCombine::ShatterSound, Position());
    } else if (IceCombine::IsThunderCharge(other)) {
        // Thunder charges the square without ending it, unlike the earth and wind skills above.
        TakeThunder();
    }
}

}  // namespace game
