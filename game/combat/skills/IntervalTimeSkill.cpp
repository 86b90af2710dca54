/*
 * Counts down a skill object's life and its strike interval around the base step. Update lowers
 * both clocks, lets the base act while an expired Interval is still below zero, and only then
 * refills it; refilling earlier would hide the expiry from IsClearHitOnce.
 */
#include "game/combat/skills/IntervalTimeSkill.h"

#include "engine/core/Runtime.h"
#include "engine/particles/ParticleSystem.h"
#include "game/config/AttackTables.h"

namespace game {

void IntervalTimeSkill::Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel,
                             int elementType, const game::AttackConfig& attackConfig,
                             const std::string& modelName, const std::string& modelAb,
                             const SkillStartValue& skillStartValue, int index) {
    SkillAiBase::Init(parent, skillId, skillLevel, elementType, attackConfig, modelName, modelAb,
                      skillStartValue, index);
    Durtion = attackConfig.Durtion;
    ResetInterval();
}

void IntervalTimeSkill::Update() {
    UpdateTime();
    SkillAiBase::Update();
    ResetInterval();
}

void IntervalTimeSkill::UpdateTime() {
    const float tick = engine::Time::DeltaTime() * GetAiTimeScale();
    Interval -= tick;
    Durtion -= tick;
}

// A full interval is set and the overshoot dropped: with an interval of 0.5, -0.01 becomes 0.5,
// not 0.49.
void IntervalTimeSkill::ResetInterval() {
    if (Interval < 0 && AttackConfig != nullptr) Interval = AttackConfig->Interval;
}

// With 3 seconds left of a 5 second skill, a time of 1 leaves 1 second and moves the effects to
// second 4.
void IntervalTimeSkill::EndSkill(float time) {
    if (time >= Durtion) return;
    Durtion = time;
    if (AttackConfig != nullptr) EndEffect(AttackConfig->Durtion - time);
}

void IntervalTimeSkill::EndEffect(float time) {
    if (!GO) return;
    for (engine::ParticleSystem* particles : GO->GetComponentsInChildren<engine::ParticleSystem>(true))
        particles->Simulate(time, true);
}

}  // namespace game
