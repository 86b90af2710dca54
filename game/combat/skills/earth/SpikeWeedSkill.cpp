#include "game/combat/skills/earth/SpikeWeedSkill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "game/actors/RoleAiBase.h"
#include "game/battle/HeroSkillServices.h"
#include "game/combat/skills/earth/EarthSkillIds.h"
#include "game/config/AttackTables.h"
#include "game/config/ConfigService.h"

namespace game {

// The line
// ------------------------------------------------------------------------------------------------------------

void SpikeWeedSkill::Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel,
                          int /*elementType*/, const game::AttackConfig& attackConfig,
                          const std::string& /*modelName*/, const std::string& /*modelAb*/,
                          const SkillStartValue& skillStartValue, int /*index*/) {
    // No model: the line only plants its weeds, so it never strikes, meets or shows anything itself.
    InitWithoutModel(parent, skillId, skillLevel, attackConfig);
    _num = Pairs;
    // The centre lies at half the chosen reach; the weeds run across the cast from there.
    _startPos = skillStartValue.StartPos +
                skillStartValue.Dir * (attackConfig.AttackDis * 0.5f * skillStartValue.Dis);
    _dir = engine::SafeNormalize(glm::cross(skillStartValue.Dir, engine::Up));
    _index = 0;
}

void SpikeWeedSkill::Update() {
    if (!IsActive()) return;
    CheckEnd();
    _waitTime -= engine::Time::DeltaTime() * GetAiTimeScale();
    // A long frame could run the timer out again in the step that ends the line: it plants its pairs only.
    if (_waitTime > 0 || _num <= 0) return;
    _num -= 1;
    _waitTime = PairDelay;
    const engine::Vec3 out = _dir * (WeedSpacing * static_cast<float>(_index) - CrossOver);
    Plant(0, _startPos + out, _dir);
    Plant(1, _startPos - out, -_dir);
    _index += 1;
}

void SpikeWeedSkill::Plant(int lOrR, engine::Vec3 at, engine::Vec3 dir) {
    SkillStartValue start(at, dir, WeedDis);
    auto weed = std::dynamic_pointer_cast<SpikeWeed>(HeroSkillServices::Instance().StartHeroSkill(
        Parent, earth::SkillIds::SpikeWeed, SkillId, SkillLevel, start));
    if (!weed) return;
    weed->_lOrR = lOrR;
    weed->_combineBornId = lOrR == 0 ? _isLeftCombineBorn : _isRightCombineBorn;
    weed->_spikeWeedSkill = std::static_pointer_cast<SpikeWeedSkill>(shared_from_this());
}

void SpikeWeedSkill::ChildCombine(int lOrR, const std::shared_ptr<SkillAiBase>& combineId) {
    (lOrR == 0 ? _isLeftCombineBorn : _isRightCombineBorn) = combineId;
}

// A weed
// ------------------------------------------------------------------------------------------------------------

void SpikeWeed::Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel, int elementType,
                     const game::AttackConfig& attackConfig, const std::string& modelName,
                     const std::string& modelAb, const SkillStartValue& skillStartValue, int index) {
    IntervalTimeSkill::Init(parent, skillId, skillLevel, elementType, attackConfig, modelName, modelAb,
                            skillStartValue, index);
    if (Transform && glm::dot(skillStartValue.Dir, skillStartValue.Dir) > 0)
        Transform->SetRotation(engine::LookRotation(engine::SafeNormalize(skillStartValue.Dir)));
}

void SpikeWeed::SetBorn(const std::shared_ptr<SpikeWeedSkill>& spikeWeedSkill, int lOrR,
                        const std::shared_ptr<SkillAiBase>& combineBornId) {
    _spikeWeedSkill = spikeWeedSkill;
    _lOrR = lOrR;
    _combineBornId = combineBornId;
}

void SpikeWeed::Update() {
    // A weed planted after another of its side combined takes the same combination before anything else.
    if (IsActive() && !IsCombineOther && _combineBornId) {
        IsCombineOther = true;
        const std::shared_ptr<SkillAiBase> born = std::move(_combineBornId);
        HitOtherSkill(*born);
    }
    IntervalTimeSkill::Update();
}

bool SpikeWeed::HitTarget(const std::shared_ptr<RoleAiBase>& ai, engine::Collider& collider) {
    if (_isCanHit != 0) return false;
    return IntervalTimeSkill::HitTarget(ai, collider);
}

void SpikeWeed::ResetInterval() {
    if (Interval >= 0 || AttackConfig == nullptr) return;
    // The first interval runs out in the first step: from then on the weed only stands.
    _isCanHit = 1;
    Interval = AttackConfig->AttackControlTime;
}

void SpikeWeed::HitOtherSkill(SkillAiBase& otherSkill) {
    using namespace earth;
    const int other = otherSkill.SkillId;
    const bool takesThunder = IsThunder(other);
    if (other == SkillIds::WindBlade || IsTornado(other)) {
        IsCombineOther = true;
        EndSkill(WindEndTime);
    } else if (takesThunder || other == SkillIds::FireWall) {
        if (takesThunder) {
            TakeThunder();
        } else {
            TakeFire(otherSkill);
        }
        if (auto line = _spikeWeedSkill.lock()) line->ChildCombine(_lOrR, otherSkill.shared_from_this());
    }
}

void SpikeWeed::EndEffect(float time) {
    if (!GO || AttackConfig == nullptr) return;
    for (engine::ParticleSystem* particles : GO->GetComponentsInChildren<engine::ParticleSystem>(true))
        if (particles->Owner().Name() == SpikesName)
            particles->SetRemainingLifetime(AttackConfig->Durtion - time);
}

}  // namespace game
