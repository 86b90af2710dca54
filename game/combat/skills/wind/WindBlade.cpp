/*
 * Settles what a flying wind blade does to the roles and skills it meets. The base bullet does the
 * striking; meetings with other skills are recorded as flags on the blade itself.
 */
#include "game/combat/skills/wind/WindBlade.h"

#include "game/actors/RoleAiBase.h"
#include "game/combat/skills/wind/WindSkillIds.h"
#include "game/frame/media/AudioServices.h"

namespace game {

bool WindBlade::HitTarget(const std::shared_ptr<RoleAiBase>& ai, engine::Collider& collider) {
    const bool isHit = BulletSkill::HitTarget(ai, collider);
    // Sounds only when the base strike reports a landed hit, so a refused one stays silent.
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
        // The blade flies on here: TakeElement sets IsCombineOther but leaves IsRecycle alone.
        case windskills::FireWall:
            windskills::TakeElement(*this, ElementType::Huo, otherSkill);
            break;
        default:
            break;
    }
}

}  // namespace game
