#include "game/combat/skills/thunder/ThunderboltSkill.h"

#include "game/actors/RoleAiBase.h"
#include "game/battle/HeroSkillServices.h"
#include "game/combat/skills/RayBase.h"

namespace game {

void ThunderboltSkill::Init(const std::shared_ptr<RoleAiBase>& parent, int skillId, int skillLevel,
                            int elementType, const game::AttackConfig& attackConfig,
                            const std::string& modelName, const std::string& modelAb,
                            const SkillStartValue& skillStartValue, int index) {
    ThunderSkill::Init(parent, skillId, skillLevel, elementType, attackConfig, modelName, modelAb,
                       skillStartValue, index);
    // Without a target (only a start from outside a cast can lack one) the ray has no far end: it flickers
    // at the cast point and still takes the model back.
    std::shared_ptr<RoleAiBase> target = Parent ? Parent->Target() : nullptr;
    const engine::Vec3 lift(0, skillStartValue.EffectHigh, 0);
    HeroSkillServices::Instance().ShowRay(
        GO, Transform, lift, target ? target->Transform : engine::Handle<engine::Transform>{}, lift, RayTime);
}

void ThunderboltSkill::CheckHit() {
    if (!IsCheckHit()) return;
    std::shared_ptr<RoleAiBase> target = Parent ? Parent->Target() : nullptr;
    if (!target || !target->IsActive()) return;
    StrikeRole(target);
    IsHit = true;
}

void ThunderboltSkill::Recycle() {
    // The ray owns the model now and returns it itself.
    GO.Reset();
    Transform.Reset();
    ThunderSkill::Recycle();
}

}  // namespace game
