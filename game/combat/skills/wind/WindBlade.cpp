#include "game/combat/skills/wind/WindBlade.h"

#include "game/actors/RoleAiBase.h"
#include "game/combat/skills/wind/WindSkillIds.h"
#include "game/frame/media/AudioServices.h"
#include "game/frame/save/ElementType.h"

namespace game {

bool WindBlade::HitTarget(const std::shared_ptr<RoleAiBase>& ai, engine::Collider& collider) {
    const bool isHit = BulletSkill::HitTarget(ai, collider);
    if (isHit) AudioServices::Instance().PlaySound(windskills::HitSound, ai->Position());
    return isHit;
}

void WindBlade::HitOtherSkill(SkillAiBase& otherSkill) {
    switch (otherSkill.SkillId) {
        case windskills::ThunderBall:
        case windskills::ThunderCloud:
            // Thunder scatters the gust: the blade is used up where it met the thunder.
            IsRecycle = true;
            IsCombineOther = true;
            break;
        case windskills::FireWall:
            IsCombineOther = true;
            SkillSwitch(static_cast<int>(ElementType::Huo));
            CombineSuccess(otherSkill);
            break;
        default:
            break;
    }
}

}  // namespace game
