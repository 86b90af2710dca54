/*
 * Rolls a ball forward and lets fire skills wear it down. The x-scale of the model's first child
 * is the one record of its size: UpdateTime lowers it, and GetColliders reads it back through
 * SizeScale, so look and hit area stay in step. HitOtherSkill does not shrink anything itself; it
 * arms a timer that UpdateTime then works off. Init must have found the child first, because the
 * ratio is taken against the scale captured there.
 */
#include "game/combat/skills/thunder/ThunderBallSkill.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "game/combat/ColliderFindServices.h"
#include "game/config/AttackTables.h"
#include "game/frame/TagAndLayerHelper.h"

namespace game {

void ThunderBallSkill::Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel,
                            int elementType, const game::AttackConfig& attackConfig,
                            const std::string& modelName, const std::string& modelAb,
                            const SkillStartValue& skillStartValue, int index) {
    ThunderSkill::Init(parent, skillId, skillLevel, elementType, attackConfig, modelName, modelAb,
                       skillStartValue, index);
    if (!Transform) return;
    // Move follows the model's forward axis, so this rotation sets the whole course. A zero
    // direction cannot be normalised, so in that case the model keeps the rotation it has.
    if (glm::dot(skillStartValue.Dir, skillStartValue.Dir) > 0)
        Transform->SetRotation(engine::LookRotation(glm::normalize(skillStartValue.Dir)));
    // A model without a child leaves the handle empty: SizeScale then answers 1 and a fire wall
    // has nothing to shrink.
    if (Transform->ChildCount() > 0) {
        _scaleTrans = engine::Handle<engine::Transform>(Transform->Child(0));
        _startScale = _scaleTrans->LocalScale().x;
    }
}

engine::Vec3 ThunderBallSkill::GetStartPos(const SkillStartValue& skillStartValue) {
    return skillStartValue.StartPos + engine::Vec3(0, skillStartValue.EffectHigh, 0);
}

void ThunderBallSkill::Move() {
    if (!Transform || AttackConfig == nullptr) return;
    Transform->SetPosition(Position() +
                           Transform->Forward() * AttackConfig->Speed * engine::Time::DeltaTime());
}

float ThunderBallSkill::SizeScale() const {
    // The second test guards the division below. With a start scale of 2 and a present scale of
    // 1.5 the ball has 0.75 of its size.
    if (!_scaleTrans || _startScale == 0) return 1;
    return _scaleTrans->LocalScale().x / _startScale;
}

SkillAiBase::Colliders ThunderBallSkill::GetColliders() {
    const float scale = SizeScale();
    if (ColliderFindConfig == nullptr || !Transform || scale <= 0) return {};
    // The skill layer is added to the role layers so that the same search also finds the skills
    // the ball can meet.
    const int mask = ColliderFindServices::RoleLayers() |
                     static_cast<int>(TagAndLayerHelper::OpenLayer(TagAndLayerHelper::HeroSkill));
    return ColliderFindServices::Instance().FindCollidersByConfig(ColliderFindConfig, *Transform, mask,
                                                                  scale);
}

void ThunderBallSkill::HitOtherSkill(SkillAiBase& otherSkill) {
    switch (otherSkill.SkillId) {
        case Phoenix:
            Durtion = 0;
            IsCombineOther = true;
            break;
        case FireWall:
            // Re-armed by the next meeting once it runs out, so a ball resting in a wall keeps shrinking.
            if (_nextSmallTime <= 0) _nextSmallTime = SmallTime;
            break;
        case FireBall:
            // The timer keeps a lasting overlap from sapping the ball every step. One sap takes a
            // factor of 1 to 0.95, and the next has to wait half a second.
            if (_nextAtkDownTime <= 0) {
                _nextAtkDownTime = AtkDownTime;
                for (float& hurt : Hurts)
                    hurt -= AtkDown;
            }
            break;
        default:
            break;
    }
}

void ThunderBallSkill::UpdateTime() {
    const float tick = engine::Time::DeltaTime() * GetAiTimeScale();
    _nextAtkDownTime -= tick;
    _nextSmallTime -= tick;
    ThunderSkill::UpdateTime();
    // The timers have already been lowered here, so a meeting's second is used up before the test.
    // At pace 1 that second costs about 0.25 of scale, so a visual of scale 1 lasts about four
    // seconds of contact.
    if (_nextSmallTime <= 0 || !_scaleTrans) return;
    const float shrink = GetAiScale() * SmallSpeed * engine::Time::DeltaTime();
    const engine::Vec3 scale = _scaleTrans->LocalScale() - engine::Vec3(shrink);
    // Never drawn turned inside out in its last frame.
    _scaleTrans->SetLocalScale(glm::max(scale, engine::Vec3(0)));
    if (scale.x <= 0) Durtion = 0;
}

}  // namespace game
