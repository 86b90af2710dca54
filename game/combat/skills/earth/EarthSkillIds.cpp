/*
 * Marks an earth skill as combined and switches its element after thunder or fire; thunder also
 * queues an end hurt, fire passes the other skill on.
 */
#include "game/combat/skills/earth/EarthSkillIds.h"

#include "game/frame/save/ElementType.h"

namespace game::earth {

void TakeThunder(SkillAiBase& skill) {
    skill.EndHurtIds.push_back(SkillAiBase::ThunderMarkHurt);
    skill.SkillSwitch(static_cast<int>(ElementType::Lei));
    skill.IsCombineOther = true;
}

void TakeFire(SkillAiBase& skill, SkillAiBase& fire) {
    skill.IsCombineOther = true;
    skill.SkillSwitch(static_cast<int>(ElementType::Huo));
    skill.CombineSuccess(fire);
}

}  // namespace game::earth
